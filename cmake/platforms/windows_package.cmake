# What a Windows player gets, beside portable/ (glimbo.exe with its effects):
#   glimbo-<version>-windows-x64.zip   that folder zipped, under its own name
#   glimbo-<version>-setup.exe         the installer (packaging/windows/glimbo.nsi.in)
set(GLIMBO_PUBLISHER "The Glimbo authors")
set(GLIMBO_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(GLIMBO_ZIP_NAME glimbo-${PROJECT_VERSION}-windows-x64)
set(GLIMBO_ZIP ${CMAKE_BINARY_DIR}/${GLIMBO_ZIP_NAME}.zip)
set(GLIMBO_INSTALLER ${CMAKE_BINARY_DIR}/glimbo-${PROJECT_VERSION}-setup.exe)
set(GLIMBO_INSTALLED_EXE ${CMAKE_BINARY_DIR}/installed/glimbo.exe)

# The zip holds the folder as it is before a first start: the exe and the
# six effects beside it.
set(stage ${CMAKE_BINARY_DIR}/zip-stage)
add_custom_command(
    OUTPUT ${GLIMBO_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/${GLIMBO_ZIP_NAME}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:glimbo> ${GLIMBO_EFFECT_FILES} ${stage}/${GLIMBO_ZIP_NAME}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E tar cf ${GLIMBO_ZIP} --format=zip ${GLIMBO_ZIP_NAME}
    DEPENDS glimbo ${GLIMBO_EFFECT_FILES}
    COMMENT "Zipping the portable game into ${GLIMBO_ZIP_NAME}.zip"
    VERBATIM)

# The installer: makensis with the 64-bit stub (Target amd64-unicode), which
# a 64-bit Windows runs; the default 32-bit one does nothing there without
# the 32-bit subsystem.
find_program(GLIMBO_MAKENSIS makensis REQUIRED)
set(GLIMBO_NSIS_EFFECT_FILES "")
set(GLIMBO_NSIS_EFFECT_DELETES "")
foreach(name ${GLIMBO_EFFECT_NAMES})
    string(APPEND GLIMBO_NSIS_EFFECT_FILES "    File \"${GLIMBO_SOUNDS_DIR}/${name}.wav\"\n")
    string(APPEND GLIMBO_NSIS_EFFECT_DELETES "    Delete \"$INSTDIR\\SOUNDS\\${name}.wav\"\n")
endforeach()
string(STRIP "${GLIMBO_NSIS_EFFECT_FILES}" GLIMBO_NSIS_EFFECT_FILES)
string(STRIP "${GLIMBO_NSIS_EFFECT_DELETES}" GLIMBO_NSIS_EFFECT_DELETES)
set(GLIMBO_NSIS_EFFECT_FILES "    ${GLIMBO_NSIS_EFFECT_FILES}")
set(GLIMBO_NSIS_EFFECT_DELETES "    ${GLIMBO_NSIS_EFFECT_DELETES}")
# The size the entry among the installed programs shows, in KiB: the exe
# (about 2.3 MB) and the effects, rounded up.
set(GLIMBO_INSTALLED_KB 2700)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/glimbo.nsi.in ${CMAKE_BINARY_DIR}/glimbo.nsi @ONLY)
add_custom_command(
    OUTPUT ${GLIMBO_INSTALLER}
    COMMAND ${GLIMBO_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${CMAKE_BINARY_DIR}/glimbo.nsi
    DEPENDS glimbo_installed ${CMAKE_BINARY_DIR}/glimbo.nsi ${GLIMBO_EFFECT_FILES} ${GLIMBO_GENERATED_DIR}/glimbo.ico
            ${GLIMBO_LICENSE}
    COMMENT "Making the installer glimbo-${PROJECT_VERSION}-setup.exe"
    VERBATIM)
add_custom_target(glimbo_windows_packages ALL DEPENDS ${GLIMBO_ZIP} ${GLIMBO_INSTALLER})
