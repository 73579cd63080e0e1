# Run by cpack once it has made a package (CPACK_POST_BUILD_SCRIPTS), so that
# every builder of one commit gets the same bytes, whatever its folders' file
# system, umask, user or time zone: CPack's Debian package and zip are packed
# again from their own content, with the members' names sorted, owner and
# group 0 (root), each file read-write for root and readable by all (runnable
# by all where it was runnable), the folders 0755, and the source's time
# (packaging/stamp_files.cmake set SOURCE_DATE_EPOCH). Other packages are
# left as they are.
include(${CMAKE_CURRENT_LIST_DIR}/sorted_zip.cmake)
set(scratch ${CPACK_TOPLEVEL_DIRECTORY}/repack)
foreach(package ${CPACK_PACKAGE_FILES})
    file(REMOVE_RECURSE ${scratch})
    if(package MATCHES "[.]deb$")
        # dpkg-deb sorts the names, stamps the ar and tar members with
        # SOURCE_DATE_EPOCH and, with --root-owner-group, gives them to root.
        execute_process(COMMAND dpkg-deb --raw-extract ${package} ${scratch} COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND chmod -R u+rw,go=rX ${scratch} COMMAND_ERROR_IS_FATAL ANY)
        # Installed-Size counts the files' bytes, in KiB rounded up; a
        # folder's own size is its file system's, so it is not counted.
        file(GLOB_RECURSE installed LIST_DIRECTORIES FALSE ${scratch}/*)
        set(bytes 0)
        foreach(file ${installed})
            if(NOT file MATCHES "^${scratch}/DEBIAN/")
                file(SIZE ${file} size)
                math(EXPR bytes "${bytes} + ${size}")
            endif()
        endforeach()
        math(EXPR kib "(${bytes} + 1023) / 1024")
        file(READ ${scratch}/DEBIAN/control control)
        string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}" control "${control}")
        file(WRITE ${scratch}/DEBIAN/control "${control}")
        file(GLOB_RECURSE staged LIST_DIRECTORIES TRUE ${scratch}/*)
        execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${scratch} ${staged} COMMAND_ERROR_IS_FATAL ANY)
        file(REMOVE ${package})
        execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${scratch} ${package}
                        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    elseif(package MATCHES "[.]zip$")
        file(MAKE_DIRECTORY ${scratch})
        execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${package} WORKING_DIRECTORY ${scratch} COMMAND_ERROR_IS_FATAL ANY)
        glimbo_sorted_zip(${scratch} ${package} $ENV{SOURCE_DATE_EPOCH})
    endif()
endforeach()
file(REMOVE_RECURSE ${scratch})
