# The archive that needs no package manager, for any Linux of the build's
# processor: glimbo-<version>-linux-<processor>.tar.gz, one folder holding
# the game, its effects in SOUNDS, LICENSE and a README. Its game keeps its
# files beside itself, as the build's own does, and has SDL linked in
# (tools/linux_sdl.sh), which opens the window and sound systems' client
# libraries when the system has them; it needs nothing else but the C
# library. Written reproducibly by tar: members sorted by name, owned by 0,
# their modes normalised, stamped with the source's time.
set(GLIMBO_ARCHIVE_NAME glimbo-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(GLIMBO_ARCHIVE ${CMAKE_BINARY_DIR}/${GLIMBO_ARCHIVE_NAME}.tar.gz)
set(folder ${CMAKE_BINARY_DIR}/archive/${GLIMBO_ARCHIVE_NAME})

set(sdl_arguments "")
if(CMAKE_CROSSCOMPILING)
    set(sdl_arguments ARGUMENTS ${CMAKE_LIBRARY_ARCHITECTURE} ${CMAKE_SYSROOT})
endif()
glimbo_sdl_from_prefix(GLIMBO_LINUX_SDL tools/linux_sdl.sh TARGET glimbo_sdl2_linked_in ${sdl_arguments}
                       LIBRARIES ${CMAKE_DL_LIBS} m pthread rt)
set(GLIMBO_GAME_SDL glimbo_sdl2_linked_in)
glimbo_add_game(glimbo_archive _archive)
unset(GLIMBO_GAME_SDL)
set_target_properties(glimbo_archive PROPERTIES OUTPUT_NAME glimbo RUNTIME_OUTPUT_DIRECTORY ${folder})
target_link_options(glimbo_archive PRIVATE -static-libstdc++ -static-libgcc -s)

set(readme ${folder}/README)
set(effects "")
foreach(effect ${GLIMBO_EFFECT_FILES})
    get_filename_component(name ${effect} NAME)
    list(APPEND effects ${folder}/SOUNDS/${name})
endforeach()
add_custom_command(
    OUTPUT ${effects} ${folder}/LICENSE
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/SOUNDS
    COMMAND ${CMAKE_COMMAND} -E copy ${GLIMBO_EFFECT_FILES} ${folder}/SOUNDS
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${folder}/LICENSE
    DEPENDS ${GLIMBO_EFFECT_FILES} ${CMAKE_SOURCE_DIR}/LICENSE
    VERBATIM)
add_custom_command(
    OUTPUT ${readme}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:glimbo_archive> -DOBJDUMP=${CMAKE_OBJDUMP}
            -DIN=${CMAKE_SOURCE_DIR}/packaging/linux/README.in -DOUT=${readme}
            -DPROJECT_VERSION=${PROJECT_VERSION} -DGLIMBO_PROCESSOR=${CMAKE_SYSTEM_PROCESSOR}
            -P ${CMAKE_SOURCE_DIR}/packaging/linux/archive_readme.cmake
    DEPENDS glimbo_archive ${CMAKE_SOURCE_DIR}/packaging/linux/README.in
            ${CMAKE_SOURCE_DIR}/packaging/linux/archive_readme.cmake
    VERBATIM)
# The members named one by one, in the order of their names, so that
# nothing else left in the folder (a GLIMBO.CFG of a game played there) is
# packed.
set(members ${GLIMBO_ARCHIVE_NAME} ${GLIMBO_ARCHIVE_NAME}/LICENSE ${GLIMBO_ARCHIVE_NAME}/README
            ${GLIMBO_ARCHIVE_NAME}/SOUNDS)
set(effect_members "")
foreach(effect ${effects})
    file(RELATIVE_PATH member ${CMAKE_BINARY_DIR}/archive ${effect})
    list(APPEND effect_members ${member})
endforeach()
list(SORT effect_members)
list(APPEND members ${effect_members} ${GLIMBO_ARCHIVE_NAME}/glimbo)
add_custom_command(
    OUTPUT ${GLIMBO_ARCHIVE}
    COMMAND tar --no-recursion --owner=0 --group=0 --numeric-owner --mode=u+rwX,go+rX,go-w
            --mtime=@${GLIMBO_SOURCE_DATE_EPOCH} --format=gnu --use-compress-program=gzip\ -9n
            -C ${CMAKE_BINARY_DIR}/archive -cf ${GLIMBO_ARCHIVE} ${members}
    DEPENDS glimbo_archive ${effects} ${folder}/LICENSE ${readme}
    COMMENT "Packing ${GLIMBO_ARCHIVE_NAME}.tar.gz"
    VERBATIM)
add_custom_target(glimbo_linux_archive ALL DEPENDS ${GLIMBO_ARCHIVE})

# Two builds of this commit by this platform's preset, in two folders, and
# their archives compared byte for byte (ctest -L reproducible); natively
# only: a cross build's archive is packed the same way, and what its
# compiler makes is compared by its package's check.
if(NOT CMAKE_CROSSCOMPILING)
    glimbo_add_check(archive reproducible 1800 tests/reproducible.sh ${GLIMBO_PRESET} ${CMAKE_BINARY_DIR}/reproducible
                     glimbo_linux_archive ${GLIMBO_ARCHIVE_NAME}.tar.gz)
    set_tests_properties(reproducible.archive PROPERTIES RESOURCE_LOCK every_core)
endif()
