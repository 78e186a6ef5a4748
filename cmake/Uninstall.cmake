# Uninstalling what `cmake --install` put in place: cmake -P PREFIX/share/ravelin/uninstall.cmake
#
# CMake's own install_manifest.txt is no list to remove by: cpack installs into its staging
# folder from the same build folder and rewrites it with the package's paths. So the install
# writes its own list into the uninstaller it leaves beside its files, and only when it installs
# for real (cpack and packagers give a DESTDIR). It works once the build folder is gone.
#
# Included before any other install rule: the first rule notes which folders the install is
# about to make, the last (deferred to the end of the top folder) writes the uninstaller, which
# removes those of them that are empty by then, and no other folder.
set(RAVELIN_UNINSTALLER ${CMAKE_INSTALL_DATADIR}/ravelin/uninstall.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/FoldersBeforeInstall.cmake.in
               ${PROJECT_BINARY_DIR}/FoldersBeforeInstall.cmake @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/RecordInstall.cmake.in ${PROJECT_BINARY_DIR}/RecordInstall.cmake @ONLY)
install(SCRIPT ${PROJECT_BINARY_DIR}/FoldersBeforeInstall.cmake)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}
               CALL install SCRIPT ${PROJECT_BINARY_DIR}/RecordInstall.cmake)
