# The Debian package: `cpack -G DEB` in the build folder makes
# velmora_<version>_amd64.deb from the install rules (the programs velmora,
# qor and velmora-sample, the cipher library in its private folder, the menu
# entry and the icons), with the copyright file, the changelog and the manual
# pages Debian asks for. scripts/package-test.sh builds it, checks it with
# lintian, installs and removes it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Equipo de Velmora <soporte@velmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuración de conexión del sistema QOR")
# Each string is one line of the control file's extended description, within
# the 80 columns Debian's policy allows.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Velmora muestra y cambia las cuentas y las conexiones de transmisión que"
  "el sistema QOR guarda en su directorio de trabajo (Qorconf.cfg,"
  "Qorconex.cfg y config.ini), y guarda una copia de seguridad de los tres"
  "archivos antes de cada grabación."
  "Incluye la herramienta de soporte qor, que cifra y descifra los archivos"
  "y restaura las copias, velmora-sample, que crea un directorio de trabajo"
  "de muestra, y la biblioteca de cifrado del QOR.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Besides the libraries the programs link (found by dpkg-shlibdeps, see
# DebianDepends.cmake), what they use without linking it: the dialog face and
# its fallback, Qt's X11 platform plugin and Qt's Spanish texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wine, fonts-liberation2, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)

if(NOT WIN32)
  # CPack's own dpkg-shlibdeps run also adds ldconfig calls to the
  # maintainer scripts for any library under /usr/lib, the private cipher
  # library included, which ld.so never looks for; so the dependencies are
  # found at packaging time by a script of ours, and the package has no
  # maintainer scripts.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(velmora_packaged_elf_files $<TARGET_FILE:qor_tool> $<TARGET_FILE:velmora-sample>
                                 $<TARGET_FILE:qor>)
  if(TARGET velmora)
    list(APPEND velmora_packaged_elf_files $<TARGET_FILE:velmora>)
  endif()
  # Where the built programs and the cipher library are, for that script.
  set(CPACK_VELMORA_BUILT_FILES ${CMAKE_BINARY_DIR}/packaging/built-files.cmake)
  file(GENERATE OUTPUT ${CPACK_VELMORA_BUILT_FILES}
       CONTENT "set(VELMORA_PACKAGED_ELF_FILES \"${velmora_packaged_elf_files}\")
set(VELMORA_PRIVATE_LIBRARY_DIR \"$<TARGET_FILE_DIR:qor>\")\n")
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/DebianDepends.cmake)

  # The changelog and the manual pages ship compressed with gzip -9n (no name
  # or time stamp, so the package is the same from the same sources); they
  # are compressed again whenever their sources change.
  find_program(VELMORA_GZIP gzip REQUIRED)
  function(velmora_gzipped source destination)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    get_filename_component(folder ${destination} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${VELMORA_GZIP} -9nc ${source} OUTPUT_FILE ${destination}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "gzip ${source} failed")
    endif()
  endfunction()

  set(velmora_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/velmora)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${velmora_doc_dir})
  # A package with no Debian revision is native: its changelog is changelog.gz.
  velmora_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog
                  ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${velmora_doc_dir})
  foreach(program qor velmora-sample velmora)
    if(program STREQUAL velmora AND NOT TARGET velmora)
      continue()
    endif()
    velmora_gzipped(${PROJECT_SOURCE_DIR}/docs/man/${program}.1
                    ${CMAKE_BINARY_DIR}/packaging/man/${program}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/man/${program}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
endif()
include(CPack)
