# The install layout and the Debian package of the install tree (CPack's DEB generator, as
# scripts/package runs it). The package holds whatever the install rules install.
include(GNUInstallDirs)

# The suite's own shared libraries stay out of the system's library folder; installed
# programs find them from their own folder, wherever the tree is unpacked.
set(ZENTOR_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zentor)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${ZENTOR_INSTALL_LIBDIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zentor developers <packages@zentor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewers of printed-circuit-board designs")
set(CPACK_PACKAGE_DESCRIPTION "The board and schematic viewers with their libraries open \
the suite's design files to inspect, print, check, report on and export them, in a window and \
from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME Setup.deb)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# dpkg-shlibdeps fills Depends from the libraries the programs link; beside those, Help and the
# import logs open their files with the desktop's program through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
include(CPack)
