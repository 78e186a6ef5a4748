# Uninstalling what `cmake --install` put in place: sudo cmake -P BUILD/uninstall.cmake
#
# CMake's own install_manifest.txt is no list to remove by: cpack installs into its staging
# folder from the same build folder and rewrites it with the package's paths. So the install
# keeps its own list, and only when it installs for real (cpack and packagers give a DESTDIR).
set(RAVELIN_INSTALLED_LIST ${PROJECT_BINARY_DIR}/installed-files.txt)
# Ravelin's own folders, removed once they are empty; folders shared with others stay.
set(RAVELIN_OWN_FOLDERS ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_DATADIR}/ravelin/translations
    ${CMAKE_INSTALL_DATADIR}/ravelin)
configure_file(${CMAKE_CURRENT_LIST_DIR}/RecordInstall.cmake.in ${PROJECT_BINARY_DIR}/RecordInstall.cmake @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake.in ${PROJECT_BINARY_DIR}/uninstall.cmake @ONLY)
# Last, after every other install rule: the list is complete.
install(SCRIPT ${PROJECT_BINARY_DIR}/RecordInstall.cmake)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P ${PROJECT_BINARY_DIR}/uninstall.cmake)
