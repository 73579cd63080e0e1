# Read by cpack for each Windows package: which components it holds and
# its file's name. The portable game and the installed one are two builds of
# glimbo.exe, each with the player's documents.
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(game portable)
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_GLIMBO_ZIP_NAME})
else()
    set(game installed)
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_GLIMBO_INSTALLER_NAME})
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS
    ${CPACK_GLIMBO_BINARY_DIR} glimbo ${game} /
    ${CPACK_GLIMBO_BINARY_DIR} glimbo documents /)
# makensis reads the keywords of its own headers case-blind by the locale:
# under Turkish rules "i" is no "I", and FileFunc.nsh would not read. Every
# builder packs in one locale.
set(ENV{LC_ALL} C.UTF-8)
