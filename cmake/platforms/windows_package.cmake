# What a Windows player gets, beside portable/ (glimbo.exe with its effects),
# made by CPack from the install rules below, as the Debian package is:
#   glimbo-<version>-windows-x64.zip   the portable game (ZIP)
#   glimbo-<version>-setup.exe         the installer (NSIS, packaging/windows/NSIS.template.in)
# Both hold LICENSE.txt and README.txt beside the game. The default build
# runs cpack; by hand: cpack --preset windows, which makes the same bytes.
set(GLIMBO_PUBLISHER "The Glimbo authors")
set(GLIMBO_ZIP_NAME glimbo-${PROJECT_VERSION}-windows-x64)
set(GLIMBO_ZIP ${CMAKE_BINARY_DIR}/${GLIMBO_ZIP_NAME}.zip)
set(GLIMBO_INSTALLER_NAME glimbo-${PROJECT_VERSION}-setup)
set(GLIMBO_INSTALLER ${CMAKE_BINARY_DIR}/${GLIMBO_INSTALLER_NAME}.exe)
include(${CMAKE_SOURCE_DIR}/packaging/source_date.cmake)

# The exe's PE header carries no time of the build.
target_link_options(glimbo PRIVATE -Wl,--no-insert-timestamp)
target_link_options(glimbo_installed PRIVATE -Wl,--no-insert-timestamp)

# The player's documents, with Windows' line ends.
set(GLIMBO_DOCUMENTS ${GLIMBO_GENERATED_DIR}/windows/LICENSE.txt ${GLIMBO_GENERATED_DIR}/windows/README.txt)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${GLIMBO_GENERATED_DIR}/windows/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${GLIMBO_GENERATED_DIR}/windows/README.txt
               @ONLY NEWLINE_STYLE CRLF)

# The install rules, one component for each package: the portable game
# keeps its effects beside itself until its first start moves them into
# SOUNDS; the installed one finds them in SOUNDS under Program Files. A
# plain cmake --install installs what the installer does.
install(TARGETS glimbo RUNTIME DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${GLIMBO_EFFECT_FILES} DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(TARGETS glimbo_installed RUNTIME DESTINATION . COMPONENT installed)
install(FILES ${GLIMBO_EFFECT_FILES} DESTINATION SOUNDS COMPONENT installed)
install(FILES ${GLIMBO_DOCUMENTS} DESTINATION . COMPONENT documents)
# cpack runs from the build itself: installing must not build it again.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME glimbo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${GLIMBO_PUBLISHER})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Glimbo)
set(CPACK_RESOURCE_FILE_LICENSE ${GLIMBO_GENERATED_DIR}/windows/LICENSE.txt)
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_ARCHIVE_FILE_EXTENSION zip)
# The installer's own script, with the file lists that CPack gives it.
set(CPACK_MODULE_PATH ${CMAKE_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_GLIMBO_ICON ${GLIMBO_GENERATED_DIR}/glimbo.ico)
set(CPACK_GLIMBO_VERSION_DOTS ${GLIMBO_VERSION_DOTS})
set(CPACK_GLIMBO_COPYRIGHT ${GLIMBO_COPYRIGHT})
# Each package its components and its name (packaging/windows/cpack_windows.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/windows/cpack_windows.cmake)
set(CPACK_GLIMBO_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_GLIMBO_ZIP_NAME ${GLIMBO_ZIP_NAME})
set(CPACK_GLIMBO_INSTALLER_NAME ${GLIMBO_INSTALLER_NAME})
set(CPACK_GLIMBO_SOURCE_DATE_EPOCH ${GLIMBO_SOURCE_DATE_EPOCH})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/stamp_files.cmake ${CMAKE_SOURCE_DIR}/packaging/windows/nsis_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/repack.cmake)
include(CPack)

add_custom_command(
    OUTPUT ${GLIMBO_ZIP} ${GLIMBO_INSTALLER}
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    # CPackConfig.cmake changes with every setting, the source's time among them.
    DEPENDS glimbo glimbo_installed ${GLIMBO_EFFECT_FILES} ${GLIMBO_DOCUMENTS} ${GLIMBO_GENERATED_DIR}/glimbo.ico
            ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${CMAKE_SOURCE_DIR}/packaging/windows/NSIS.template.in
            ${CMAKE_SOURCE_DIR}/packaging/windows/cpack_windows.cmake ${CMAKE_SOURCE_DIR}/packaging/windows/nsis_files.cmake
            ${CMAKE_SOURCE_DIR}/packaging/stamp_files.cmake ${CMAKE_SOURCE_DIR}/packaging/repack.cmake
            ${CMAKE_SOURCE_DIR}/packaging/sorted_zip.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing ${GLIMBO_ZIP_NAME}.zip and ${GLIMBO_INSTALLER_NAME}.exe"
    VERBATIM)
add_custom_target(glimbo_windows_packages ALL DEPENDS ${GLIMBO_ZIP} ${GLIMBO_INSTALLER})

# The zip that players download, unpacked and played under Wine.
add_test(NAME windows.downloaded_zip
         COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/downloaded_zip.sh ${GLIMBO_ZIP} ${GLIMBO_HOST_TOOLS}/x11_probe
                 ${CMAKE_BINARY_DIR}/wine-prefix ${PROJECT_VERSION})
set_tests_properties(windows.downloaded_zip PROPERTIES
    FIXTURES_REQUIRED wine LABELS "windows;wine" TIMEOUT 180)

# Two builds of this commit by the windows preset, in two folders, and the
# exe, the zip and the installer compared byte for byte (ctest -L
# reproducible); the three share the two builds.
set(files_exe portable/glimbo.exe installed/glimbo.exe)
set(files_zip ${GLIMBO_ZIP_NAME}.zip)
set(files_installer ${GLIMBO_INSTALLER_NAME}.exe)
foreach(artefact exe zip installer)
    glimbo_add_check(${artefact} reproducible 1800 tests/reproducible.sh windows ${CMAKE_BINARY_DIR}/reproducible
                     glimbo_windows_packages ${files_${artefact}})
    set_tests_properties(reproducible.${artefact} PROPERTIES RESOURCE_LOCK reproducible_builds)
endforeach()
