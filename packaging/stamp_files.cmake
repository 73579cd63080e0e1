# Run by cpack once the files of a package are staged (CPACK_PRE_BUILD_SCRIPTS),
# so that two builds of one commit give the same bytes: every staged file and
# folder gets the source's time (CPACK_GLIMBO_SOURCE_DATE_EPOCH, from
# packaging/source_date.cmake), which an archive or an installer stores with
# it, and cpack's own archives stamp their members with it too.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_GLIMBO_SOURCE_DATE_EPOCH})
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES TRUE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${staged}
                COMMAND_ERROR_IS_FATAL ANY)
