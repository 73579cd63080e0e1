# The browser build: the same game and the same SDL backend, compiled by
# Emscripten against SDL2 built from Debian's own source (tools/web_sdl.sh),
# into glimbo.js, glimbo.wasm and glimbo.data beside the page index.html.
# tools/web_build.sh configures it:
#   emcmake cmake -S . -B build-web -DGLIMBO_WEB_SDL=<prefix from web_sdl.sh>
# The tools that run at build time are compiled to wasm as well and run by
# node on the real file system; so is the test suite, on the scripted backend.

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
add_compile_options(-Wall -Wextra)

set(GLIMBO_WEB_SDL "" CACHE PATH "SDL2 built for the browser (the prefix that tools/web_sdl.sh prints)")
if(NOT EXISTS "${GLIMBO_WEB_SDL}/include/SDL2/SDL.h" OR NOT EXISTS "${GLIMBO_WEB_SDL}/lib/libSDL2.a")
    message(FATAL_ERROR "GLIMBO_WEB_SDL must name SDL2 built for the browser; tools/web_sdl.sh builds it")
endif()
add_library(glimbo_web_sdl2 INTERFACE)
target_include_directories(glimbo_web_sdl2 INTERFACE ${GLIMBO_WEB_SDL}/include/SDL2)
target_link_libraries(glimbo_web_sdl2 INTERFACE ${GLIMBO_WEB_SDL}/lib/libSDL2.a)

# Debian's emcc finds its own node modules only through NODE_PATH, also when
# the build is started by hand.
set(GLIMBO_NODE_PATH /usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${GLIMBO_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${GLIMBO_NODE_PATH})

# Node 20 runs Emscripten 3.1.6's output only without its own fetch.
find_program(GLIMBO_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GLIMBO_NODE} --no-experimental-fetch)

set(GLIMBO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GLIMBO_GENERATED_DIR})

file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
    shell/*.cpp puzzle/*.cpp graphics/*.cpp widgets/*.cpp records/*.cpp sound/*.cpp)
list(REMOVE_ITEM GAME_SOURCES ${CMAKE_SOURCE_DIR}/shell/main.cpp)

file(GLOB PLATFORM_COMMON_SOURCES CONFIGURE_DEPENDS platform/shared/*.cpp platform/posix/*.cpp)
add_library(glimbo_platform_common OBJECT ${PLATFORM_COMMON_SOURCES})
target_include_directories(glimbo_platform_common PUBLIC ${CMAKE_SOURCE_DIR})

# The SDL backend with its browser part in place of the desktop's folders.
file(GLOB PLATFORM_SDL_SOURCES CONFIGURE_DEPENDS platform/sdl/*.cpp platform/sdl/browser/*.cpp)
list(REMOVE_ITEM PLATFORM_SDL_SOURCES ${CMAKE_SOURCE_DIR}/platform/sdl/game_directories.cpp)
add_library(glimbo_platform_sdl STATIC ${PLATFORM_SDL_SOURCES} $<TARGET_OBJECTS:glimbo_platform_common>)
target_include_directories(glimbo_platform_sdl PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(glimbo_platform_sdl PRIVATE glimbo_web_sdl2)

file(GLOB PLATFORM_SCRIPT_SOURCES CONFIGURE_DEPENDS platform/script/*.cpp)
add_library(glimbo_platform_script STATIC ${PLATFORM_SCRIPT_SOURCES} $<TARGET_OBJECTS:glimbo_platform_common>)
target_include_directories(glimbo_platform_script PUBLIC ${CMAKE_SOURCE_DIR})

add_library(glimbo_game STATIC ${GAME_SOURCES})
target_include_directories(glimbo_game PUBLIC ${CMAKE_SOURCE_DIR} ${GLIMBO_GENERATED_DIR})

include(cmake/font.cmake)
include(cmake/icon.cmake)
include(cmake/sounds.cmake)
add_custom_target(glimbo_generated DEPENDS glimbo_font_data glimbo_icon_data)
add_dependencies(glimbo_game glimbo_generated)
foreach(tool font_gen icon_gen wav_gen)
    target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endforeach()
# Pictures to look at and the sound bench belong to the desktop build.
set_target_properties(font_sheet sound_bench PROPERTIES EXCLUDE_FROM_ALL TRUE)

# The game: glimbo.js loads glimbo.wasm and the six effects in glimbo.data.
# Asyncify lets the game's own loops wait for the browser
# (platform/sdl/browser/host.cpp).
add_executable(glimbo shell/main.cpp)
target_link_libraries(glimbo PRIVATE glimbo_game glimbo_platform_sdl glimbo_web_sdl2)
add_dependencies(glimbo glimbo_sounds)
set(GLIMBO_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/web/glimbo_pre.js)
# SDL's audio needs these two library functions; their '$' names reach emcc
# unharmed only from a file.
set(GLIMBO_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/library_funcs.json)
file(WRITE ${GLIMBO_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(glimbo PRIVATE
    -sENVIRONMENT=web
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${GLIMBO_WEB_LIBRARY_FUNCS}
    -lidbfs.js
    --pre-js ${GLIMBO_WEB_PRE_JS}
    --preload-file ${GLIMBO_SOUNDS_DIR}@/glimbo/SOUNDS)
set_property(TARGET glimbo APPEND PROPERTY LINK_DEPENDS ${GLIMBO_WEB_PRE_JS} ${GLIMBO_EFFECT_FILES})

# The page and its icon beside the program.
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
    DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html
    COMMENT "Placing the page")
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/favicon.png
    COMMAND icon_gen --icon-png ${CMAKE_BINARY_DIR}/favicon.png ${CMAKE_SOURCE_DIR}/resources/icon.txt 1
    DEPENDS icon_gen ${CMAKE_SOURCE_DIR}/resources/icon.txt
    COMMENT "Drawing the page's icon")
add_custom_target(glimbo_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/favicon.png)

# The scripted test suite compiled to wasm, run by node; its own main leaves
# out the few tests that need what only the operating system has
# (tests/web_test_main.cpp).
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
enable_testing()
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/*_test.cpp)
# The scripted platform's fatal error is an exception that the tests catch;
# Emscripten compiles in catching only when asked, so the tests get their own
# build of the game with it, and the page goes without.
add_library(glimbo_game_catching STATIC ${GAME_SOURCES})
target_include_directories(glimbo_game_catching PUBLIC ${CMAKE_SOURCE_DIR} ${GLIMBO_GENERATED_DIR})
add_dependencies(glimbo_game_catching glimbo_generated)
add_library(glimbo_platform_script_catching STATIC ${PLATFORM_SCRIPT_SOURCES} ${PLATFORM_COMMON_SOURCES})
target_include_directories(glimbo_platform_script_catching PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(glimbo_tests ${TEST_SOURCES} tests/web_test_main.cpp)
target_link_libraries(glimbo_tests PRIVATE glimbo_game_catching glimbo_platform_script_catching gtest)
foreach(target glimbo_game_catching glimbo_platform_script_catching gtest glimbo_tests)
    target_compile_options(${target} PRIVATE -fexceptions)
endforeach()
target_link_options(glimbo_tests PRIVATE -fexceptions -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
include(GoogleTest)
gtest_discover_tests(glimbo_tests TEST_PREFIX "wasm." DISCOVERY_TIMEOUT 120)

# The page in headless Chromium, served from this folder: one scenario a
# test, each in a browser of its own and alone on the machine, so that no
# other test slows its page.
foreach(scenario page main_screen level_choice game audio no_storage quit)
    add_test(NAME browser.${scenario}
             COMMAND ${GLIMBO_NODE} ${CMAKE_SOURCE_DIR}/web/browser_test.js ${CMAKE_BINARY_DIR} ${scenario})
    set_tests_properties(browser.${scenario} PROPERTIES TIMEOUT 120 LABELS browser RUN_SERIAL TRUE)
endforeach()
