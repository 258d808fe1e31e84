# The Debian package: `cpack -G DEB` in the build folder makes
# velmora_<version>_amd64.deb from the install rules (the programs velmora,
# qor and velmora-sample, the cipher library in its private folder, the menu
# entry and the icons). scripts/package-test.sh builds, installs and removes
# it.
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
endif()
include(CPack)
