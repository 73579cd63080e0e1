# The test suites of the scripted platform, and the one way every other test
# and check is added: a CTest test with a label, so that `ctest -L LABEL`
# runs a group, and a build target check-LABEL that does the same.
#
#   unit      single operations: drawing, the font, files, keys, boards
#   scenario  whole games played on the scripted platform
#   sanitize  both again under AddressSanitizer and UndefinedBehaviorSanitizer
#   wasm      both compiled to WebAssembly and run by node
#   browser   the page in headless Chromium
#   xvfb      the real program under a virtual X server
#   install   the installed game and its package
#   fuzz      the settings loader under libFuzzer
#   build     every build type builds without a warning
#   layers, format, static, packaging: the checks of the same names
include(GoogleTest)

set(GLIMBO_LABELS "")

file(GLOB GLIMBO_UNIT_TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*_test.cpp)
file(GLOB GLIMBO_SCENARIO_TEST_SOURCES CONFIGURE_DEPENDS tests/scenarios/*_test.cpp)

# glimbo_unit_tests<suffix> and glimbo_scenario_tests<suffix>, linked with the
# game libraries of that suffix and compiled with OPTIONS (also linked with
# them); their tests are labelled unit and scenario, or LABEL when one is
# given, and named with the prefix "LABEL.".
function(glimbo_add_test_suites suffix label options)
    foreach(kind unit scenario)
        if(label)
            set(labels ${label})
            set(prefix ${label}.)
        else()
            set(labels ${kind})
            set(prefix "")
        endif()
        set(target glimbo_${kind}_tests${suffix})
        string(TOUPPER ${kind} kind_upper)
        add_executable(${target} ${GLIMBO_${kind_upper}_TEST_SOURCES} ${GLIMBO_TEST_MAIN_SOURCES})
        target_link_libraries(${target} PRIVATE glimbo_game${suffix} glimbo_platform_script${suffix} ${GLIMBO_GTEST})
        target_compile_options(${target} PRIVATE ${options})
        target_link_options(${target} PRIVATE ${options})
        gtest_discover_tests(${target} TEST_PREFIX "${prefix}" DISCOVERY_TIMEOUT 120
                             PROPERTIES LABELS "${labels}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
                                        ${GLIMBO_TEST_PROPERTIES})
        set_property(GLOBAL APPEND PROPERTY GLIMBO_LABELS ${labels})
    endforeach()
endfunction()

# A test named LABEL.NAME that runs COMMAND (relative to the source folder
# when it is a script of ours) for at most TIMEOUT seconds.
function(glimbo_add_check name label timeout command)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${command})
        set(command ${CMAKE_SOURCE_DIR}/${command})
    endif()
    add_test(NAME ${label}.${name} COMMAND ${command} ${ARGN})
    set_tests_properties(${label}.${name} PROPERTIES LABELS ${label} TIMEOUT ${timeout})
    set_property(GLOBAL APPEND PROPERTY GLIMBO_LABELS ${label})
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
