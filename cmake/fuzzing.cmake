# Fuzzing the settings loader and the best-times text with libFuzzer, which
# comes with clang. The fuzzer is the same game library compiled by clang
# with coverage and the address and undefined-behaviour checks, in a build of
# its own (fuzz/ inside this one), configured and built by the first of the
# two tests; the second runs it for a bounded time over a copy of the seeds.
option(GLIMBO_FUZZER "Build settings_fuzz (clang only): the fuzzing build made by the fuzz tests" OFF)
set(GLIMBO_FUZZ_SECONDS 20 CACHE STRING "How long the settings fuzz test runs")

if(GLIMBO_FUZZER)
    set(fuzzing -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
    glimbo_add_game_libraries(_fuzzing ${fuzzing})
    add_executable(settings_fuzz tests/fuzz/settings_fuzz.cpp)
    target_compile_options(settings_fuzz PRIVATE ${fuzzing})
    target_link_libraries(settings_fuzz PRIVATE glimbo_game_fuzzing glimbo_platform_script_fuzzing)
    target_link_options(settings_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    return()
endif()

find_program(GLIMBO_CLANGXX NAMES clang++-14 clang++)
if(NOT GLIMBO_CLANGXX)
    message(STATUS "clang++ not found: the settings fuzz tests are left out")
    return()
endif()
set(fuzz_build ${CMAKE_BINARY_DIR}/fuzz)
glimbo_add_check(build fuzz 900 tools/check_build_type.sh RelWithDebInfo ${fuzz_build}
                 -DCMAKE_CXX_COMPILER=${GLIMBO_CLANGXX} -DGLIMBO_FUZZER=ON -DGLIMBO_STRICT=OFF -- --target settings_fuzz)
set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP settings_fuzzer RESOURCE_LOCK every_core)
glimbo_add_check(settings fuzz 300 tests/fuzz/run_fuzz.sh ${fuzz_build}/settings_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds
                 ${GLIMBO_FUZZ_SECONDS})
# It keeps one core busy, never beside the clock's check.
set_tests_properties(fuzz.settings PROPERTIES FIXTURES_REQUIRED settings_fuzzer RESOURCE_LOCK busy_core)
