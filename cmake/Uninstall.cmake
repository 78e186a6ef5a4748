# Uninstalling what `cmake --install` put in place: cmake -P PREFIX/share/ravelin/uninstall.cmake
#
# CMake's own install_manifest.txt is no list to remove by: cpack installs into its staging
# folder from the same build folder and rewrites it with the package's paths. So the install
# writes its own list into the uninstaller it leaves beside its files, and only when it installs
# for real (cpack and packagers give a DESTDIR). It works once the build folder is gone.
set(RAVELIN_UNINSTALLER ${CMAKE_INSTALL_DATADIR}/ravelin/uninstall.cmake)
# Ravelin's own folders, the deepest first, removed once they are empty; shared ones stay.
set(RAVELIN_OWN_FOLDERS ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_DATADIR}/ravelin/translations
    ${CMAKE_INSTALL_DATADIR}/ravelin)
configure_file(${CMAKE_CURRENT_LIST_DIR}/RecordInstall.cmake.in ${PROJECT_BINARY_DIR}/RecordInstall.cmake @ONLY)
# Last, after every other install rule: the list is complete.
install(SCRIPT ${PROJECT_BINARY_DIR}/RecordInstall.cmake)
