# The Windows installer is made by CPack beside the zip, from the very files it staged for the
# zip: CPack stripped its flock.scr, and a strip writes the time into the program, so only the
# staged copy is byte for byte the zip's. A 64-bit tree makes the same installer for its 64-bit
# build, which the tests run where no 32-bit code runs.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_FLOCK_INSTALLER_ARCH x64)
else()
    set(CPACK_FLOCK_INSTALLER_ARCH x86)
endif()
set(CPACK_FLOCK_INSTALLER_ICON ${PROJECT_BINARY_DIR}/windows/res/flock.ico)
set(CPACK_FLOCK_INSTALLER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows-installer.nsi)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows-installer-build.cmake)
