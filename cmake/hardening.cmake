# The fatal error's box draws with the game's font (platform/sdl/error_box.cpp).
target_include_directories(glimbo_platform_sdl PRIVATE ${GLIMBO_GENERATED_DIR})
add_dependencies(glimbo_platform_sdl glimbo_font_data)

# Fuzzing the settings loader and the best-times text with libFuzzer, which
# comes with clang: the game and the scripted platform are compiled again
# with clang, its coverage and the address and undefined-behaviour checks.
# The test runs it for a bounded time over a copy of the seed corpus.
find_program(GLIMBO_CLANGXX NAMES clang++-14 clang++)
set(GLIMBO_FUZZ_SECONDS 20 CACHE STRING "How long the settings fuzz test runs")
if(GLIMBO_CLANGXX)
    set(GLIMBO_FUZZ_SOURCES ${GAME_SOURCES} ${PLATFORM_COMMON_SOURCES} ${PLATFORM_SCRIPT_SOURCES}
        ${CMAKE_SOURCE_DIR}/tests/fuzz/settings_fuzz.cpp)
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/settings_fuzz
        COMMAND ${GLIMBO_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
                -fno-sanitize-recover=undefined -I${CMAKE_SOURCE_DIR} -I${GLIMBO_GENERATED_DIR}
                ${GLIMBO_FUZZ_SOURCES} -o ${CMAKE_BINARY_DIR}/settings_fuzz
        DEPENDS ${GLIMBO_FUZZ_SOURCES} ${GLIMBO_GENERATED_DIR}/font_stored_form.inc
                ${GLIMBO_GENERATED_DIR}/icon_indices.inc
        COMMENT "Building the settings fuzzer with clang"
        VERBATIM)
    # Built by the test that needs it, not by every build: one clang run
    # over the whole game takes a while.
    add_custom_target(settings_fuzz DEPENDS ${CMAKE_BINARY_DIR}/settings_fuzz)
    add_test(NAME settings_fuzz_build COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target settings_fuzz)
    set_tests_properties(settings_fuzz_build PROPERTIES FIXTURES_SETUP settings_fuzzer TIMEOUT 600)
    add_test(NAME settings_fuzz
             COMMAND ${CMAKE_SOURCE_DIR}/tests/fuzz/run_fuzz.sh ${CMAKE_BINARY_DIR}/settings_fuzz
                     ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds ${GLIMBO_FUZZ_SECONDS})
    set_tests_properties(settings_fuzz PROPERTIES FIXTURES_REQUIRED settings_fuzzer TIMEOUT 300)
else()
    message(STATUS "clang++ not found: the settings fuzz test is left out")
endif()

# The real program under a virtual X server: the ways out of it, quits in a
# row (tools/quit_sweep.sh runs the long sweep), and two copies started at
# once in one folder.
add_test(NAME end_signals_under_xvfb
         COMMAND ${CMAKE_SOURCE_DIR}/tests/end_signals.sh $<TARGET_FILE:glimbo> $<TARGET_FILE:x11_probe>)
set_tests_properties(end_signals_under_xvfb PROPERTIES TIMEOUT 120)
add_test(NAME quits_under_xvfb
         COMMAND ${CMAKE_SOURCE_DIR}/tools/quit_sweep.sh $<TARGET_FILE:glimbo> $<TARGET_FILE:x11_probe> 20)
set_tests_properties(quits_under_xvfb PROPERTIES TIMEOUT 300)
add_test(NAME two_copies_under_xvfb COMMAND ${CMAKE_SOURCE_DIR}/tests/two_copies.sh $<TARGET_FILE:glimbo> 20)
set_tests_properties(two_copies_under_xvfb PROPERTIES TIMEOUT 300)
