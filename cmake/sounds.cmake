# The six effect sounds, synthesised at build time and placed beside the
# program, so that the first start moves them into SOUNDS.
#
# wav_gen writes them into generated/sounds whenever the tool changes. The
# glimbo_sounds target then copies beside the program only the sounds that are
# in neither the program's folder nor its SOUNDS folder, so a build does not
# put back the files that a start of the game has already moved away.
set(GLIMBO_EFFECT_NAMES glimbo change new_game slide score end_game)
set(GLIMBO_SOUNDS_DIR ${GLIMBO_GENERATED_DIR}/sounds)
set(GLIMBO_EFFECT_FILES)
foreach(name ${GLIMBO_EFFECT_NAMES})
    list(APPEND GLIMBO_EFFECT_FILES ${GLIMBO_SOUNDS_DIR}/${name}.wav)
endforeach()

glimbo_generator(wav_gen ${CMAKE_SOURCE_DIR}/tools/wav_gen.cpp ${CMAKE_SOURCE_DIR}/resources/sounds/effect_sounds.cpp)
add_custom_command(
    OUTPUT ${GLIMBO_EFFECT_FILES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GLIMBO_SOUNDS_DIR}
    COMMAND wav_gen ${GLIMBO_SOUNDS_DIR}
    DEPENDS wav_gen
    COMMENT "Synthesising the effect sounds")
if(NOT GLIMBO_PROGRAM_DIR)
    set(GLIMBO_PROGRAM_DIR ${CMAKE_BINARY_DIR})
endif()
add_custom_target(glimbo_sounds
    COMMAND ${CMAKE_COMMAND} -DFROM=${GLIMBO_SOUNDS_DIR} -DTO=${GLIMBO_PROGRAM_DIR}
            "-DNAMES=${GLIMBO_EFFECT_NAMES}" -P ${CMAKE_SOURCE_DIR}/cmake/place_sounds.cmake
    DEPENDS ${GLIMBO_EFFECT_FILES}
    VERBATIM)
