# glimbo_sorted_zip(FOLDER ZIP EPOCH): packs every file below FOLDER into
# ZIP, the same bytes from every builder: the names sorted, each file
# read-write for its owner and readable by all (and runnable by all where
# its owner may run it), dated EPOCH (seconds since 1970), without folder
# entries, the owner's numbers or extra time fields (zip -X -D). FOLDER's
# files are given those rights and that date.
function(glimbo_sorted_zip folder zip epoch)
    find_program(GLIMBO_ZIP_PROGRAM zip REQUIRED)
    file(GLOB_RECURSE names RELATIVE ${folder} ${folder}/*)
    list(SORT names)
    file(REMOVE ${zip})
    execute_process(COMMAND chmod -R u+rw,go=rX ${folder} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND touch -h -d @${epoch} ${names} WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    # zip writes local times; in UTC they are the same everywhere.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${GLIMBO_ZIP_PROGRAM} -X -D -q -9 ${zip} ${names}
                    WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
