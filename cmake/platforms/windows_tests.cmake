# The Windows tests, all labelled "windows" (ctest -L windows) and "wine":
# the test suites of the scripted platform, one CTest test a case, each in a
# Wine process of its own; the Windows file services; the real program in a
# window; the installer. They share one private Wine prefix, made anew by
# the first test and ended by the last (tests/windows/wine_prefix.sh).
set(GLIMBO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(GLIMBO_WINE_RUN ${CMAKE_SOURCE_DIR}/tests/windows/wine_run.sh ${GLIMBO_WINE_PREFIX})
set(prefix_script ${CMAKE_SOURCE_DIR}/tests/windows/wine_prefix.sh)
add_test(NAME windows.wine_prefix COMMAND ${prefix_script} ${GLIMBO_WINE_PREFIX} start)
set_tests_properties(windows.wine_prefix PROPERTIES FIXTURES_SETUP wine LABELS "windows;wine" TIMEOUT 180)
add_test(NAME windows.wine_end COMMAND ${prefix_script} ${GLIMBO_WINE_PREFIX} stop)
set_tests_properties(windows.wine_end PROPERTIES FIXTURES_CLEANUP wine LABELS "windows;wine" TIMEOUT 60)
set_property(GLOBAL APPEND PROPERTY GLIMBO_LABELS windows wine)

# glimbo_add_wine_cases(TARGET SOURCES...): a test windows.TARGET.Group.Case
# for each TEST(Group, Case) in SOURCES, run under Wine, but for those kept
# out of Windows between "#ifndef _WIN32" (or "#ifdef __GLIBC__") and
# "#endif"; a case that skips itself counts as skipped, and a name that
# finds no case fails.
function(glimbo_add_wine_cases target)
    foreach(source ${ARGN})
        file(READ ${source} text)
        string(REGEX REPLACE "#if(ndef _WIN32|def __GLIBC__)\n[^#]*#endif" "" text "${text}")
        string(REGEX MATCHALL "TEST(_F|_P)?\\([ \n]*[A-Za-z0-9_]+,[ \n]*[A-Za-z0-9_]+\\)" cases "${text}")
        foreach(case ${cases})
            string(REGEX REPLACE "TEST(_F|_P)?\\([ \n]*([A-Za-z0-9_]+),[ \n]*([A-Za-z0-9_]+)\\)" "\\2.\\3" name "${case}")
            # A parameterised case runs once for every parameter.
            add_test(NAME windows.${target}.${name}
                     COMMAND ${GLIMBO_WINE_RUN} $<TARGET_FILE:${target}> --gtest_filter=${name}:*/${name}/*)
            set_tests_properties(windows.${target}.${name} PROPERTIES
                FIXTURES_REQUIRED wine LABELS "windows;wine" TIMEOUT 120
                SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" FAIL_REGULAR_EXPRESSION "Running 0 tests")
        endforeach()
    endforeach()
endfunction()

# The test suites, console programs with everything linked in.
foreach(kind unit scenario)
    string(TOUPPER ${kind} kind_upper)
    add_executable(glimbo_${kind}_tests ${GLIMBO_${kind_upper}_TEST_SOURCES})
    target_link_libraries(glimbo_${kind}_tests PRIVATE glimbo_game glimbo_platform_script ${GLIMBO_GTEST})
    target_link_options(glimbo_${kind}_tests PRIVATE ${GLIMBO_STATIC_LINK})
    glimbo_add_wine_cases(glimbo_${kind}_tests ${GLIMBO_${kind_upper}_TEST_SOURCES})
endforeach()

# Keys made messages by the SDL backend, on SDL's dummy video driver.
add_executable(sdl_key_tests ${CMAKE_SOURCE_DIR}/tests/sdl/key_test.cpp)
target_link_libraries(sdl_key_tests PRIVATE glimbo_platform_sdl glimbo_sdl2 gtest gtest_main)
target_link_options(sdl_key_tests PRIVATE ${GLIMBO_STATIC_LINK})
glimbo_add_wine_cases(sdl_key_tests ${CMAKE_SOURCE_DIR}/tests/sdl/key_test.cpp)

# The real program in a window under Wine, against the Linux build of the
# same sources (built beside the generators). Alone on the machine: it
# starts and ends the Wine server with a display of its own.
set(host_game ${GLIMBO_HOST_TOOLS}/glimbo)
set(host_probe ${GLIMBO_HOST_TOOLS}/x11_probe)
add_test(NAME windows.real_window
         COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/real_window.sh ${GLIMBO_PROGRAM_DIR} ${host_game} ${host_probe}
                 ${GLIMBO_WINE_PREFIX})
set_tests_properties(windows.real_window PROPERTIES
    FIXTURES_REQUIRED wine LABELS "windows;wine" TIMEOUT 180 RUN_SERIAL TRUE)

# The installer, silently in and out again, and the installed game between.
add_test(NAME windows.installer
         COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/installer.sh ${GLIMBO_INSTALLER} ${host_probe} ${GLIMBO_WINE_PREFIX}
                 ${PROJECT_VERSION})
set_tests_properties(windows.installer PROPERTIES
    FIXTURES_REQUIRED wine LABELS "windows;wine" TIMEOUT 180 RUN_SERIAL TRUE)

# The Windows file services under the game's file code (tests/windows/).
file(GLOB GLIMBO_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*_test.cpp)
add_executable(glimbo_windows_tests ${GLIMBO_WINDOWS_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/windows/windows_helpers.cpp)
target_link_libraries(glimbo_windows_tests PRIVATE glimbo_game glimbo_platform_script gtest shell32)
target_link_options(glimbo_windows_tests PRIVATE ${GLIMBO_STATIC_LINK})
glimbo_add_wine_cases(glimbo_windows_tests ${GLIMBO_WINDOWS_TEST_SOURCES})

# The end of the session, and two copies started together.
add_test(NAME windows.end_session_and_two_copies
         COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/end_session.sh ${GLIMBO_PROGRAM_DIR} ${host_probe}
                 ${GLIMBO_WINE_PREFIX} 5 $<TARGET_FILE:glimbo_windows_tests>)
set_tests_properties(windows.end_session_and_two_copies PROPERTIES
    FIXTURES_REQUIRED wine LABELS "windows;wine" TIMEOUT 300 RUN_SERIAL TRUE)
