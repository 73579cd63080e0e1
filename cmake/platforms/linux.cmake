# Linux with X11 (preset linux, build/; the Debian package: preset package):
# SDL2 and GoogleTest from the system, the POSIX system calls, the player's
# folders from XDG; the sanitized suites, the real program tested under a
# virtual X server; installed as a Debian package. Its build is also the
# native one whose generators the cross builds take (GLIMBO_HOST_TOOLS).
# Cross-built for another processor (a toolchain file, such as
# cmake/aarch64-linux.toolchain.cmake, with the emulator that runs its
# programs), it runs the same suites through the emulator, with the X probe
# and the code's checks of the native build.
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(glimbo_sdl2 INTERFACE)
target_link_libraries(glimbo_sdl2 INTERFACE PkgConfig::SDL2)
find_package(GTest REQUIRED)
set(GLIMBO_GTEST GTest::gtest GTest::gtest_main)

# Static analysis reads a cross build's commands as clang for its target,
# with its root's headers and its compiler's C++ library.
if(CMAKE_CROSSCOMPILING)
    glimbo_analysis_cxx_includes(cxx_includes)
    glimbo_analysis_flags(CLANG --target=${CMAKE_LIBRARY_ARCHITECTURE} --sysroot=${CMAKE_SYSROOT} ${cxx_includes})
endif()

set(GLIMBO_SYSTEM_FOLDERS platform/system/posix platform/system/posix/stat_mtim platform/system/posix/linux)
set(GLIMBO_SDL_FOLDERS platform/sdl/posix platform/sdl/linux)

# Where an install puts the game (cmake/installing.cmake): the binary among
# the games, its effects in the game's data folder, which the installed game
# (GLIMBO_INSTALLED) finds from its binary's folder, so that an install into
# any prefix finds them.
include(GNUInstallDirs)
set(GLIMBO_INSTALL_GAMESDIR games CACHE STRING "Folder of the game's binary, below the prefix")
set(GLIMBO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/glimbo)
file(RELATIVE_PATH GLIMBO_DATA_FROM_BINARY /prefix/${GLIMBO_INSTALL_GAMESDIR} /prefix/${GLIMBO_INSTALL_DATADIR})

macro(glimbo_platform_targets)
    # The game carries the parts of the C++ runtime it calls rather than
    # mapping all of the shared library: 1 MB less resident
    # (docs/DESIGN_DECISIONS.md). The sanitizers bring their own.
    if(NOT GLIMBO_SANITIZE)
        target_link_options(glimbo PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    if(NOT CMAKE_CROSSCOMPILING)
        include(cmake/tools.cmake)
    endif()
    # The game linked against the backend of empty functions: it builds only
    # while that list is the whole interface.
    add_executable(null_backend_check shell/main.cpp platform/null/null_backend.cpp)
    target_link_libraries(null_backend_check PRIVATE glimbo_game glimbo_platform_shared)
    include(cmake/installing.cmake)
    include(cmake/package.cmake)
    include(cmake/linux_archive.cmake)

    glimbo_add_test_suites("" "" "")
    # The test suites again under AddressSanitizer and UndefinedBehaviorSanitizer.
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    glimbo_add_game_libraries(_sanitized ${sanitizers})
    # The system libraries' own lasting allocations are not the game's leaks.
    # LeakSanitizer does not run under an emulator, not even when the
    # suites' cases are listed at build time (tests/instruments/no_leak_check.cpp).
    set(leaks 1)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        set(leaks 0)
        set(GLIMBO_TEST_MAIN_SOURCES ${CMAKE_SOURCE_DIR}/tests/instruments/no_leak_check.cpp)
    endif()
    set(GLIMBO_TEST_PROPERTIES ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=${leaks}:abort_on_error=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/instruments/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    glimbo_add_test_suites(_sanitized sanitize "${sanitizers}")
    unset(GLIMBO_TEST_PROPERTIES)
    unset(GLIMBO_TEST_MAIN_SOURCES)
    glimbo_add_sdl_tests(unit "" sound error_box key)

    # The real program under a virtual X server: x11_probe finds its window
    # and reads the screen's pixels (its grabs written through libpng; the
    # benches' waits on the DAMAGE extension's events).
    set(game $<TARGET_FILE:glimbo>)
    set(native_game "")
    if(CMAKE_CROSSCOMPILING)
        set(probe ${GLIMBO_HOST_TOOLS}/x11_probe)
        set(native_game ${GLIMBO_HOST_TOOLS}/glimbo)
    else()
        pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xdamage)
        find_package(PNG REQUIRED)
        add_executable(x11_probe tests/instruments/x11_probe.cpp)
        target_include_directories(x11_probe PRIVATE ${CMAKE_SOURCE_DIR})
        target_link_libraries(x11_probe PRIVATE PkgConfig::X11 PNG::PNG)
        set(probe $<TARGET_FILE:x11_probe>)
    endif()
    glimbo_add_check(real_window xvfb 60 tests/real_window.sh ${game} ${probe} ${native_game})
    glimbo_add_check(scaled_window xvfb 120 tests/scale_test.sh ${game} ${probe})
    glimbo_add_check(end_signals xvfb 120 tests/end_signals.sh ${game} ${probe})
    glimbo_add_check(files_and_sounds xvfb 120 tests/real_files_and_sounds.sh ${game} ${probe})
    # Quits in a row; tests/instruments/quit_sweep.sh runs the long sweep.
    glimbo_add_check(quits xvfb 300 tests/instruments/quit_sweep.sh ${game} ${probe} 20)
    glimbo_add_check(two_copies xvfb 300 tests/two_copies.sh ${game} 20)
    # The clock's real seconds; the window under a window manager and on a
    # Wayland compositor (weston inside the virtual X server).
    glimbo_add_check(clock_rate xvfb 120 tests/clock_rate.sh ${game} ${probe})
    # Never beside a build or a fuzzer, which could make a tick late.
    set_tests_properties(xvfb.clock_rate PROPERTIES RESOURCE_LOCK "every_core;busy_core")
    glimbo_add_check(window_manager xvfb 120 tests/window_manager.sh ${game} ${probe})
    # Alone: the window started in fullscreen now and then comes back from
    # it at the place asked for its client area, not its frame's, far more
    # often beside other tests.
    set_tests_properties(xvfb.window_manager PROPERTIES RUN_SERIAL TRUE)
    glimbo_add_check(wayland_window xvfb 120 tests/wayland_window.sh ${game} ${probe})
    # The game and its probes mostly sleep while these wait for what they
    # check; under an emulator the game computes.
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        glimbo_waiting_tests(xvfb.real_window xvfb.scaled_window xvfb.end_signals xvfb.files_and_sounds xvfb.quits
                             xvfb.two_copies xvfb.window_manager xvfb.wayland_window)
    endif()
    # The installed game and its package, from a build by the platform's
    # package preset, which is kept in package-build/ between runs.
    # The archive, unpacked and played in a minimal Debian root without SDL,
    # which is kept in the build folder between runs.
    if(NOT CMAKE_CROSSCOMPILING)
        glimbo_add_check(archive install 300
            tests/archive_test.sh ${GLIMBO_ARCHIVE} ${game} ${probe} ${CMAKE_BINARY_DIR})
        set_tests_properties(install.archive PROPERTIES SKIP_REGULAR_EXPRESSION "^SKIPPED:")
    endif()
    glimbo_add_check(installed_game install 900
        tests/install_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/package-build ${probe} ${GLIMBO_PACKAGE_PRESET})

    if(NOT CMAKE_CROSSCOMPILING)
        include(cmake/fuzzing.cmake)
        include(cmake/code_checks.cmake)
    endif()
    # ./run: the game, started from its build folder (through the emulator
    # of a cross build).
    glimbo_add_play(DEPENDS glimbo COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:glimbo>)
endmacro()
