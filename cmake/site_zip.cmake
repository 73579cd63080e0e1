# Packs the site folder into one zip for a static host or a game portal,
# the same bytes from every build of the same files: the names sorted, every
# file dated the release day, read-write for its owner and readable for all,
# without the owner's numbers or extra time fields (zip -X).
#   cmake -DSITE=<site folder> -DSTAGE=<scratch folder> -DZIP=<zip> -DDAY=<YYYY-MM-DD> -P site_zip.cmake
find_program(ZIP_PROGRAM zip REQUIRED)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(SORT names)
foreach(name ${names})
    file(COPY ${SITE}/${name} DESTINATION ${STAGE}
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
# The copies, not the site's files, are dated: the local server's validators
# come from the site files' times.
execute_process(COMMAND touch -d "${DAY} 00:00:00 UTC" ${names} WORKING_DIRECTORY ${STAGE}
                RESULT_VARIABLE dated)
file(REMOVE ${ZIP})
# zip writes local times; in UTC they are the same everywhere.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -X -D -q -9 ${ZIP} ${names}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE zipped)
file(REMOVE_RECURSE ${STAGE})
if(NOT dated EQUAL 0 OR NOT zipped EQUAL 0)
    message(FATAL_ERROR "site_zip.cmake: cannot pack ${SITE} into ${ZIP}")
endif()
