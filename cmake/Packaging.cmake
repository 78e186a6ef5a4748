# A Debian package of the installed tree: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME ravelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ravelin developers")
set(CPACK_PACKAGE_CONTACT "${RAVELIN_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# dpkg-shlibdeps names the libraries' packages (Qt 6, the C++ runtime) from the program itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The toolkit's own buttons and menus in the user's language; F1 opens the guide through
# xdg-open (without it the panel works and says help cannot be shown).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
# The summary is the first line of the package's description; CPack indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ravelin drives a stepper motor whose four coil lines hang on the data lines
D0 to D3 of the parallel port at 0x378, for instance through a ULN2003
driver: toggle the coil lines by hand, single-step, or run the motor on a
timer every 10 to 1000 ms, in half or full step, forward or in reverse.

It writes the port through the kernel's ppdev driver (/dev/parportN), so it
needs no root rights: members of group lp may use it.")

include(CPack)
