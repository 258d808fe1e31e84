# The Debian package: `cpack -G DEB` in the build folder makes
# velmora_<version>_amd64.deb from the install rules (the programs velmora,
# qor and velmora-sample, the cipher library in its private folder, the menu
# entry and the icons). scripts/package-test.sh builds, installs and removes it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Equipo de Velmora <soporte@velmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuración de conexión del sistema QOR")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora muestra y cambia las cuentas y las conexiones de transmisión que el "
    "sistema QOR guarda en su directorio de trabajo (Qorconf.cfg, Qorconex.cfg y "
    "config.ini). Incluye la herramienta de soporte qor y la biblioteca de cifrado "
    "del QOR.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Libraries the programs link (Qt, libsodium, the C++ run time), found by
# dpkg-shlibdeps; then what they use without linking it: the dialog face
# and its fallback, Qt's X11 platform plugin and Qt's Spanish texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wine, fonts-liberation2, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
