# Run by CPack once it has made the zip: makes flock-<version>-setup.exe beside it with NSIS,
# from the files it staged for the zip.
find_program(MAKENSIS makensis REQUIRED)
set(installer "${CPACK_PACKAGE_DIRECTORY}/flock-${CPACK_PACKAGE_VERSION}-setup.exe")
execute_process(
    COMMAND "${MAKENSIS}" -V2 -DVERSION=${CPACK_PACKAGE_VERSION}
        -DARCH=${CPACK_FLOCK_INSTALLER_ARCH}
        "-DSTAGE=${CPACK_TEMPORARY_DIRECTORY}" "-DICON=${CPACK_FLOCK_INSTALLER_ICON}"
        "-DOUTFILE=${installer}" "${CPACK_FLOCK_INSTALLER_SCRIPT}"
    COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Windows installer: ${installer} generated.")
