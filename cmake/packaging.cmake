# What a user installs, made by CPack from the install rules: the native tree packs the X11 saver
# as a Debian package, the cross tree packs the Windows screensaver as a zip. Both take the
# project's one version.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Flock developers")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
    # A Windows user unpacks the zip and opens the texts in Notepad: CRLF lines, .txt names.
    set(CPACK_GENERATOR ZIP)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_PACKAGE_NAME flock)
    set(CPACK_PACKAGE_FILE_NAME flock-${PROJECT_VERSION}-win32)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows-readme.txt
        ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE
        ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    install(TARGETS flock RUNTIME DESTINATION .)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/README.txt DESTINATION .)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt DESTINATION .)
    include(${PROJECT_SOURCE_DIR}/packaging/windows-installer.cmake)
else()
    # Beside Debian's own hacks: their section and priority, the libraries worked out from the
    # binary, and the finishing that debhelper would do (the program stripped, compressed man
    # pages and changelog). README.Debian tells the step each user takes.
    set(package flocksaver)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME ${package})
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION x11)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Flock developers <flock@example.org>")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flock of creatures that keep their distance, for XScreenSaver")
    file(READ ${PROJECT_SOURCE_DIR}/packaging/debian-description.txt CPACK_PACKAGE_DESCRIPTION)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/debian-finish.cmake.in
        ${PROJECT_BINARY_DIR}/packaging/debian-finish.cmake @ONLY)
    set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/packaging/debian-finish.cmake)
    include(GNUInstallDirs)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} RENAME copyright)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian-readme.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} RENAME README.Debian)
endif()

include(CPack)
