# The test suites of the scripted platform, and the one way every other test
# and check is added: a CTest test with a label, so that `ctest -L LABEL`
# runs a group, and a build target check-LABEL that does the same.
#
#   unit      single operations: drawing, the font, files, keys, boards
#   scenario  whole games played on the scripted platform
#   sanitize  both again under AddressSanitizer and UndefinedBehaviorSanitizer
#   wasm      both compiled to WebAssembly and run by node
#   browser   the page in headless Chromium
#   windows, wine  the Windows build under Wine
#   xvfb      the real program under a virtual X server
#   install   the installed game and its package
#   fuzz      the settings loader under libFuzzer
#   build     every build type builds without a warning
#   reproducible  two builds of a platform's packages compared byte for byte
#   layers, format, static, packaging: the checks of the same names
#
# A platform's file may set, before its tests are added:
#   GLIMBO_TEST_MAIN_SOURCES  a main of its own for the suites
#   GLIMBO_TEST_PROPERTIES    properties of every test of the suites
#   GLIMBO_TEST_RUNNER        the command that starts a test program (Wine):
#                             then each case is a CTest test of its own, read
#                             from the sources at configure time, as running
#                             the program to list its cases would cost a
#                             start of the runner at every build; the program
#                             runs all its cases in one start (a test of its
#                             own, PREFIXTARGET), and each case's test reads
#                             its part of that run (tests/case_runs.sh)
#   GLIMBO_TEST_LEFT_OUT      with the runner: a regular expression of the
#                             source blocks whose cases the platform leaves out
#
# Every test takes one of the cores that ./test offers CTest (the resource
# "cores" of the resource file it gives CTest, as many as its jobs),
# while CTest may run four tests a core: the tests that mostly wait for a
# program they watch take none (glimbo_waiting_tests), so that they run
# beside those that compute. Without that file (ctest -j N) -j alone counts.
include(GoogleTest)

file(GLOB GLIMBO_UNIT_TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*_test.cpp)
# The effects' synthesiser is no part of the game's libraries (wav_gen and
# the page build it in); its test builds it in too.
list(APPEND GLIMBO_UNIT_TEST_SOURCES ${CMAKE_SOURCE_DIR}/resources/sounds/effect_sounds.cpp)
file(GLOB GLIMBO_SCENARIO_TEST_SOURCES CONFIGURE_DEPENDS tests/scenarios/*_test.cpp)

# glimbo_add_gtest(TARGET LABELS PREFIX SOURCE...): the cases of the test
# program TARGET as CTest tests labelled LABELS and named PREFIX.Group.Case
# (PREFIXTARGET.Group.Case with a runner), found by running it, or with
# GLIMBO_TEST_RUNNER one test a case read from SOURCES; a case that skips
# itself counts as skipped, and with the runner a name that finds no case
# fails.
function(glimbo_add_gtest target labels prefix)
    set(skipped "\\[  SKIPPED \\]")
    if(NOT GLIMBO_TEST_RUNNER)
        gtest_discover_tests(${target} TEST_PREFIX "${prefix}" DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                             PROPERTIES LABELS "${labels}" SKIP_REGULAR_EXPRESSION "${skipped}" RESOURCE_GROUPS cores:1
                             ${GLIMBO_TEST_PROPERTIES})
        set_property(GLOBAL APPEND PROPERTY GLIMBO_LABELS ${labels})
        return()
    endif()
    set(case_runs ${CMAKE_SOURCE_DIR}/tests/case_runs.sh)
    set(run_log ${CMAKE_BINARY_DIR}/case-runs/${target}.log)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/case-runs)
    add_test(NAME ${prefix}${target} COMMAND ${case_runs} all ${run_log} ${GLIMBO_TEST_RUNNER} $<TARGET_FILE:${target}>)
    set_tests_properties(${prefix}${target} PROPERTIES
        LABELS "${labels}" TIMEOUT 900 FIXTURES_SETUP ${target}_run RESOURCE_GROUPS cores:1 ${GLIMBO_TEST_PROPERTIES})
    set(case_pattern "TEST(_F|_P)?\\([ \n]*([A-Za-z0-9_]+),[ \n]*([A-Za-z0-9_]+)\\)")
    foreach(source ${ARGN})
        file(READ ${source} text)
        if(GLIMBO_TEST_LEFT_OUT)
            string(REGEX REPLACE "${GLIMBO_TEST_LEFT_OUT}" "" text "${text}")
        endif()
        string(REGEX MATCHALL "${case_pattern}" cases "${text}")
        foreach(case ${cases})
            string(REGEX REPLACE "${case_pattern}" "\\2.\\3" name "${case}")
            # A parameterised case runs once for every parameter.
            add_test(NAME ${prefix}${target}.${name}
                     COMMAND ${case_runs} case ${run_log} ${name} ${GLIMBO_TEST_RUNNER} $<TARGET_FILE:${target}>)
            set_tests_properties(${prefix}${target}.${name} PROPERTIES
                LABELS "${labels}" TIMEOUT 120 SKIP_REGULAR_EXPRESSION "${skipped}"
                FAIL_REGULAR_EXPRESSION "Running 0 tests" RESOURCE_GROUPS cores:1 ${GLIMBO_TEST_PROPERTIES})
            set_property(TEST ${prefix}${target}.${name} APPEND PROPERTY FIXTURES_REQUIRED ${target}_run)
        endforeach()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY GLIMBO_LABELS ${labels})
endfunction()

# glimbo_add_test_suites(SUFFIX LABELS OPTIONS): glimbo_unit_tests<suffix>
# and glimbo_scenario_tests<suffix>, linked with the game libraries of that
# suffix and compiled with OPTIONS (also linked with them); their tests are
# labelled unit and scenario, or LABELS when given, and named with the
# prefix "FIRST_LABEL.".
function(glimbo_add_test_suites suffix labels options)
    foreach(kind unit scenario)
        if(labels)
            list(GET labels 0 first)
            set(prefix ${first}.)
            set(kind_labels ${labels})
        else()
            set(prefix "")
            set(kind_labels ${kind})
        endif()
        set(target glimbo_${kind}_tests${suffix})
        string(TOUPPER ${kind} kind_upper)
        add_executable(${target} ${GLIMBO_${kind_upper}_TEST_SOURCES} ${GLIMBO_TEST_MAIN_SOURCES})
        target_link_libraries(${target} PRIVATE glimbo_game${suffix} glimbo_platform_script${suffix} ${GLIMBO_GTEST})
        target_compile_options(${target} PRIVATE ${options})
        target_link_options(${target} PRIVATE ${options})
        glimbo_add_gtest(${target} "${kind_labels}" "${prefix}" ${GLIMBO_${kind_upper}_TEST_SOURCES})
    endforeach()
endfunction()

# glimbo_add_sdl_tests(LABELS PREFIX NAME...): sdl_NAME_tests, the SDL
# backend's test tests/sdl/NAME_test.cpp, on SDL's dummy drivers: sound (the
# sound backend), error_box (the fatal error's box, drawn into the window's
# image), key (keys made messages).
function(glimbo_add_sdl_tests labels prefix)
    foreach(name ${ARGN})
        set(source ${CMAKE_SOURCE_DIR}/tests/sdl/${name}_test.cpp)
        add_executable(sdl_${name}_tests ${source})
        target_link_libraries(sdl_${name}_tests PRIVATE glimbo_platform_sdl glimbo_sdl2 ${GLIMBO_GTEST})
        target_include_directories(sdl_${name}_tests PRIVATE ${GLIMBO_GENERATED_DIR})
        glimbo_add_gtest(sdl_${name}_tests "${labels}" "${prefix}" ${source})
    endforeach()
endfunction()

# A test named LABEL.NAME that runs COMMAND (relative to the source folder
# when it is a script of ours) for at most TIMEOUT seconds.
function(glimbo_add_check name label timeout command)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${command})
        set(command ${CMAKE_SOURCE_DIR}/${command})
    endif()
    add_test(NAME ${label}.${name} COMMAND ${command} ${ARGN})
    set_tests_properties(${label}.${name} PROPERTIES LABELS ${label} TIMEOUT ${timeout} RESOURCE_GROUPS cores:1)
    # The scripts start the build's programs through its emulator, as CTest
    # starts the test programs (tests/real_program.sh).
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
        set_property(TEST ${label}.${name} APPEND PROPERTY ENVIRONMENT "GLIMBO_EMULATOR=${emulator}")
    endif()
    set_property(GLOBAL APPEND PROPERTY GLIMBO_LABELS ${label})
endfunction()

# glimbo_waiting_tests(TEST...): tests that mostly wait for the program they
# watch take no core.
function(glimbo_waiting_tests)
    set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS "")
endfunction()

# check-LABEL for every label used; called once all tests are added.
function(glimbo_add_check_targets)
    get_property(labels GLOBAL PROPERTY GLIMBO_LABELS)
    list(REMOVE_DUPLICATES labels)
    foreach(label ${labels})
        add_custom_target(check-${label}
            COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure -L "^${label}$$"
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
            COMMENT "Running the ${label} tests"
            USES_TERMINAL
            VERBATIM)
    endforeach()
endfunction()
