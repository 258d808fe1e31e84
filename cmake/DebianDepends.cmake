# Run by cpack (CPACK_PROJECT_CONFIG_FILE) before it packs: adds to the
# package's Depends the libraries that the built programs and the cipher
# library link, as dpkg-shlibdeps finds them. The cipher library itself is
# in the package, so it is looked for in its build folder and needs no
# dependency.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include(${CPACK_VELMORA_BUILT_FILES})
find_program(VELMORA_SHLIBDEPS dpkg-shlibdeps)
if(NOT VELMORA_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (Debian package dpkg-dev) is needed to make the package")
endif()
# dpkg-shlibdeps reads the package's name from a control file.
set(work ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps)
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/debian/control "Source: velmora\n\nPackage: velmora\nArchitecture: any\n")
execute_process(
  COMMAND ${VELMORA_SHLIBDEPS} -O --ignore-missing-info -l${VELMORA_PRIVATE_LIBRARY_DIR}
          ${VELMORA_PACKAGED_ELF_FILES}
  WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE found
  ERROR_VARIABLE problems
  RESULT_VARIABLE result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=(.+)$")
  message(FATAL_ERROR "dpkg-shlibdeps failed (${result}): ${problems}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
file(REMOVE_RECURSE ${work})
