# glimbo_add_play(DEPENDS TARGET... COMMAND ...): the targets ./run builds
# and runs: playable, what a player of this platform gets, and play, which
# starts it in the build folder (cmake --build --preset PRESET --target play).
function(glimbo_add_play)
    cmake_parse_arguments(PARSE_ARGV 0 play "" "" "DEPENDS;COMMAND")
    add_custom_target(playable DEPENDS ${play_DEPENDS})
    add_custom_target(play COMMAND ${play_COMMAND} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} USES_TERMINAL VERBATIM)
    add_dependencies(play playable)
endfunction()
