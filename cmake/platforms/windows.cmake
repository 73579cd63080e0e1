# 64-bit Windows (preset windows, build-windows/), cross-built with Debian's
# mingw-w64 (cmake/mingw-w64.toolchain.cmake) against SDL2 built for Windows
# from Debian's own source (tools/windows_sdl.sh): the Windows system calls,
# the SDL backend's Windows parts, one self-contained glimbo.exe, packaged
# portable (a folder and its zip) and as an installer; the generators come
# from the native build (GLIMBO_HOST_TOOLS), which the tests under Wine also
# compare the game with.
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
enable_language(RC)

# SDL linked in, with the system libraries it calls.
glimbo_sdl_from_prefix(GLIMBO_WINDOWS_SDL tools/windows_sdl.sh
    dinput8 dxguid dxerr8 user32 gdi32 winmm imm32 ole32 oleaut32 shell32 setupapi version uuid)
glimbo_gtest_from_source(ON)
set(GLIMBO_GTEST gtest gtest_main)

set(GLIMBO_SYSTEM_FOLDERS platform/system/windows)
set(GLIMBO_SDL_FOLDERS platform/sdl/windows)

# The folder a player unzips: glimbo.exe with its effects beside it.
set(GLIMBO_PROGRAM_DIR ${CMAKE_BINARY_DIR}/portable)
# A small exe: compiled for size, each function in a section of its own (SDL
# is built the same way, tools/windows_sdl.sh), so that the link leaves out
# every function that nothing reaches. Data stay in the common sections:
# this compiler writes a zeroed array that has a section of its own into the
# file, byte for byte, instead of leaving it to .bss.
add_compile_options(-Os -ffunction-sections)
# Every program one exe that needs nothing beside it: SDL, the C++ runtime,
# libgcc and the thread library linked in, no symbols, no unreached sections.
add_link_options(-static -static-libgcc -static-libstdc++ -s -Wl,--gc-sections)

# The tests run under Wine, in one private prefix made anew by the first
# test and ended by the last (tests/windows/wine_prefix.sh); each case of a
# test program is a test of its own, but for those kept out of Windows
# between "#ifndef _WIN32" (or "#ifdef __GLIBC__") and "#endif".
set(GLIMBO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(GLIMBO_TEST_RUNNER ${CMAKE_SOURCE_DIR}/tests/windows/wine_run.sh ${GLIMBO_WINE_PREFIX})
set(GLIMBO_TEST_LEFT_OUT "#if(ndef _WIN32|def __GLIBC__)\n[^#]*#endif")
set(GLIMBO_TEST_PROPERTIES FIXTURES_REQUIRED wine)
set(GLIMBO_WINDOWS_LABELS "windows;wine")

# Static analysis reads the compile commands (their include folders written
# out, not in response files) as clang for this target, with
# mingw-w64's headers.
set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
glimbo_analysis_cxx_includes(cxx_includes)
glimbo_analysis_flags(DEFINES -D_WIN32
    CLANG --target=x86_64-w64-mingw32 --sysroot=/usr/x86_64-w64-mingw32 ${cxx_includes})

macro(glimbo_platform_targets)
    # The version information: FILEVERSION wants four numbers.
    set(version_parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
    foreach(part PATCH TWEAK)
        if("${PROJECT_VERSION_${part}}" STREQUAL "")
            list(APPEND version_parts 0)
        else()
            list(APPEND version_parts ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    string(REPLACE ";" "," GLIMBO_VERSION_COMMAS "${version_parts}")
    string(REPLACE ";" "." GLIMBO_VERSION_DOTS "${version_parts}")
    file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE GLIMBO_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)

    # The program's icon, its version and its manifest, compiled into the exe.
    glimbo_icon(${GLIMBO_GENERATED_DIR}/glimbo.ico --icon-ico)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/glimbo.manifest.in ${GLIMBO_GENERATED_DIR}/glimbo.manifest @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/glimbo.rc.in ${GLIMBO_GENERATED_DIR}/glimbo.rc @ONLY)
    set_source_files_properties(${GLIMBO_GENERATED_DIR}/glimbo.rc PROPERTIES
        OBJECT_DEPENDS "${GLIMBO_GENERATED_DIR}/glimbo.ico;${GLIMBO_GENERATED_DIR}/glimbo.manifest")

    # The portable game, in the folder a player unzips, and the installed
    # game, built apart: its effects from its own folder, GLIMBO.CFG in the
    # player's roaming application data (platform/sdl/windows/). Both in the
    # window system's subsystem (no console).
    glimbo_add_game(glimbo_installed _installed INSTALLED)
    set_target_properties(glimbo_installed PROPERTIES OUTPUT_NAME glimbo RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/installed)
    set_target_properties(glimbo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GLIMBO_PROGRAM_DIR})
    # The end on an uncaught exception is the backend's own
    # (platform/sdl/windows/terminate_handler.cpp), asked for by name so that
    # the runtime's, with its demangler, is not linked.
    foreach(game glimbo glimbo_installed)
        target_sources(${game} PRIVATE ${GLIMBO_GENERATED_DIR}/glimbo.rc)
        set_target_properties(${game} PROPERTIES WIN32_EXECUTABLE TRUE)
        target_link_options(${game} PRIVATE -Wl,--undefined=_ZN9__gnu_cxx27__verbose_terminate_handlerEv)
    endforeach()

    include(cmake/platforms/windows_package.cmake)

    set(prefix_script ${CMAKE_SOURCE_DIR}/tests/windows/wine_prefix.sh)
    add_test(NAME windows.wine_prefix COMMAND ${prefix_script} ${GLIMBO_WINE_PREFIX} start)
    set_tests_properties(windows.wine_prefix PROPERTIES FIXTURES_SETUP wine LABELS "${GLIMBO_WINDOWS_LABELS}" TIMEOUT 180)
    add_test(NAME windows.wine_end COMMAND ${prefix_script} ${GLIMBO_WINE_PREFIX} stop)
    set_tests_properties(windows.wine_end PROPERTIES FIXTURES_CLEANUP wine LABELS "${GLIMBO_WINDOWS_LABELS}" TIMEOUT 60)

    glimbo_add_test_suites("" "${GLIMBO_WINDOWS_LABELS}" "")
    glimbo_add_sdl_tests("${GLIMBO_WINDOWS_LABELS}" windows. key)
    # The Windows system calls under the game's file code (tests/windows/).
    file(GLOB GLIMBO_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*_test.cpp)
    add_executable(glimbo_windows_tests ${GLIMBO_WINDOWS_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/windows/windows_helpers.cpp)
    target_link_libraries(glimbo_windows_tests PRIVATE glimbo_game glimbo_platform_script gtest shell32)
    glimbo_add_gtest(glimbo_windows_tests "${GLIMBO_WINDOWS_LABELS}" windows. ${GLIMBO_WINDOWS_TEST_SOURCES})

    # The exe's icon in every size Windows asks for, read back from the exe.
    glimbo_add_check(exe_icon windows 60 tests/windows/exe_icon.sh $<TARGET_FILE:glimbo>)

    # The real program in a window, against the native build of the same
    # sources, and on a desktop at 150 % and 200 %; the installer, silently in and out again, and the installed
    # game between; the end of the session, and two copies started together.
    # Each in a prefix of its own made from the tests' (use_own_wine,
    # tests/windows/wine.sh), with a Wine server and a display of its own, so
    # that they run beside each other and beside the test programs.
    set(host_game ${GLIMBO_HOST_TOOLS}/glimbo)
    set(host_probe ${GLIMBO_HOST_TOOLS}/x11_probe)
    glimbo_add_check(real_window windows 180
        tests/windows/real_window.sh ${GLIMBO_PROGRAM_DIR} ${host_game} ${host_probe} ${GLIMBO_WINE_PREFIX})
    glimbo_add_check(scaled_window windows 180
        tests/windows/scaled_window.sh ${GLIMBO_PROGRAM_DIR} ${host_game} ${host_probe} ${GLIMBO_WINE_PREFIX})
    glimbo_add_check(installer windows 180
        tests/windows/installer.sh ${GLIMBO_INSTALLER} ${host_probe} ${GLIMBO_WINE_PREFIX} ${PROJECT_VERSION})
    glimbo_add_check(end_session_and_two_copies windows 300
        tests/windows/end_session.sh ${GLIMBO_PROGRAM_DIR} ${host_probe} ${GLIMBO_WINE_PREFIX} 5
        $<TARGET_FILE:glimbo_windows_tests>)
    set_tests_properties(windows.real_window windows.scaled_window windows.installer windows.end_session_and_two_copies PROPERTIES
        FIXTURES_REQUIRED wine LABELS "${GLIMBO_WINDOWS_LABELS}")

    # ./run windows: what a Windows player gets, then the game under Wine
    # when there is a display (no .NET or HTML engine: a new Wine prefix
    # would offer to install them).
    set(packages "")
    if(TARGET glimbo_windows_packages)
        set(packages glimbo_windows_packages)
    endif()
    glimbo_add_play(DEPENDS glimbo ${packages}
        COMMAND sh -c "echo 'The Windows game:'; ls -1 portable/glimbo.exe glimbo-*.zip glimbo-*.exe | sed 's/^/  /'; \
[ -n \"$DISPLAY\" ] || { echo 'No display: the game is not started.'; exit 0; }; \
WINEDLLOVERRIDES='mscoree,mshtml=' WINEDEBUG=-all exec wine portable/glimbo.exe")
endmacro()
