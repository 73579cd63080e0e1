# The browser: the same game and the same SDL backend, compiled by
# Emscripten against SDL2 built from Debian's own source (tools/web_sdl.sh),
# into glimbo.js and glimbo.wasm, which cmake/browser_site.cmake puts with
# the page into the site folder site/.
# tools/web_build.sh configures it:
#   emcmake cmake -S . -B build-web -DGLIMBO_WEB_SDL=<prefix from web_sdl.sh>
# The tools that run at build time are compiled to wasm as well and run by
# node on the real file system; so are the test suites, on the scripted
# backend.
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()

set(GLIMBO_WEB_SDL "" CACHE PATH "SDL2 built for the browser (the prefix that tools/web_sdl.sh prints)")
if(NOT EXISTS "${GLIMBO_WEB_SDL}/include/SDL2/SDL.h" OR NOT EXISTS "${GLIMBO_WEB_SDL}/lib/libSDL2.a")
    message(FATAL_ERROR "GLIMBO_WEB_SDL must name SDL2 built for the browser; tools/web_sdl.sh builds it")
endif()
add_library(glimbo_sdl2 INTERFACE)
target_include_directories(glimbo_sdl2 INTERFACE ${GLIMBO_WEB_SDL}/include/SDL2)
target_link_libraries(glimbo_sdl2 INTERFACE ${GLIMBO_WEB_SDL}/lib/libSDL2.a)

# Debian's emcc finds its own node modules only through NODE_PATH, also when
# the build is started by hand.
set(GLIMBO_NODE_PATH /usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${GLIMBO_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${GLIMBO_NODE_PATH})

# Node 20 runs Emscripten 3.1.6's output only without its own fetch.
find_program(GLIMBO_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GLIMBO_NODE} --no-experimental-fetch)

# The system's files are node's or the browser's, through Emscripten's POSIX
# layer; the SDL backend takes the browser's folders and storage in place of
# the desktop's.
file(GLOB GLIMBO_SYSTEM_FILE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/system/posix/*.cpp
    ${CMAKE_SOURCE_DIR}/platform/system/posix/browser/*.cpp)
# The page makes the effect sounds with the build's own generator.
file(GLOB GLIMBO_PLATFORM_SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/browser/*.cpp)
list(APPEND GLIMBO_PLATFORM_SDL_SOURCES ${CMAKE_SOURCE_DIR}/resources/sounds/effect_sounds.cpp)

# GoogleTest from Debian's source, built here (before the game's warnings
# are set: it is not the game's code). The scripted platform's fatal error
# is an exception that the tests catch; Emscripten compiles in catching only
# when asked.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -fexceptions)
set(GLIMBO_GTEST gtest)
set(GLIMBO_TEST_MAIN_SOURCES ${CMAKE_SOURCE_DIR}/tests/web_test_main.cpp)

macro(glimbo_platform_targets)
    foreach(tool font_gen icon_gen wav_gen)
        target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
    endforeach()

    # The game: glimbo.js loads glimbo.wasm. Asyncify lets the game's own
    # loops wait for the browser (platform/sdl/browser/host.cpp); no wait of
    # the game goes through a call by pointer, so Asyncify may leave those
    # alone, which takes a quarter off the WebAssembly; -Oz a little more.
    set(GLIMBO_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/web/glimbo_pre.js)
    # SDL's audio needs these two library functions; their '$' names reach
    # emcc unharmed only from a file.
    set(GLIMBO_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/library_funcs.json)
    file(WRITE ${GLIMBO_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
    target_link_options(glimbo PRIVATE
        -sENVIRONMENT=web
        -Oz
        -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IGNORE_INDIRECT=1
        -sALLOW_MEMORY_GROWTH=1
        -sEXPORTED_RUNTIME_METHODS=FS
        # What the page calls: the effects' maker, the screen keyboard's text.
        -sEXPORTED_FUNCTIONS=_main,_GlimboMakeEffectFiles,_GlimboTypeCharacter
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${GLIMBO_WEB_LIBRARY_FUNCS}
        -lidbfs.js
        --pre-js ${GLIMBO_WEB_PRE_JS})
    set_property(TARGET glimbo APPEND PROPERTY LINK_DEPENDS ${GLIMBO_WEB_PRE_JS})

    include(${CMAKE_SOURCE_DIR}/cmake/browser_site.cmake)

    # The test suites compiled to wasm with catching, run by node; the page
    # goes without. Tests that need what only an operating system has mark
    # themselves beside their code (tests/platform_marks.h).
    glimbo_add_game_libraries(_catching -fexceptions)
    set(GLIMBO_TEST_PROPERTIES "")
    glimbo_add_test_suites(_catching wasm -fexceptions)
    foreach(kind unit scenario)
        target_link_options(glimbo_${kind}_tests_catching PRIVATE
                            -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
    endforeach()

    # The page in headless Chromium, served from the site folder: one
    # scenario a test, each in a browser of its own and alone on the
    # machine, so that no other test slows its page. The scenarios are those
    # that the script lists.
    set(browser_test ${CMAKE_SOURCE_DIR}/web/browser_test.js)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${browser_test})
    execute_process(COMMAND ${GLIMBO_NODE} ${browser_test} --list
                    OUTPUT_VARIABLE scenarios RESULT_VARIABLE listed OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT listed EQUAL 0 OR scenarios STREQUAL "")
        message(FATAL_ERROR "web/browser_test.js --list names no scenario")
    endif()
    string(REPLACE "\n" ";" scenarios "${scenarios}")
    foreach(scenario ${scenarios})
        glimbo_add_check(${scenario} browser 120 ${GLIMBO_NODE} ${browser_test} ${CMAKE_BINARY_DIR} ${scenario})
        set_tests_properties(browser.${scenario} PROPERTIES RUN_SERIAL TRUE)
    endforeach()
    glimbo_add_check_targets()
endmacro()
