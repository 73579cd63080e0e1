# The browser (preset browser, build-browser/): the same game on the page
# backend (platform/page/: the canvas, the page's events and Web Audio, no
# SDL), compiled by Emscripten (its toolchain file) into glimbo.js and
# glimbo.wasm, which cmake/browser_site.cmake puts with the page into the
# site folder site/. The generators come from the native build
# (GLIMBO_HOST_TOOLS); the test suites are compiled to wasm, on the scripted
# backend, and run by node.
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
set(GLIMBO_BACKEND page)

# Debian's emcc finds its own node modules only through NODE_PATH, which the
# browser preset sets; kept for the build, also when it is started by hand.
set(GLIMBO_NODE_PATH "$ENV{NODE_PATH}" CACHE PATH "Where Debian's emcc finds its node modules (the browser preset's NODE_PATH)")
if(GLIMBO_NODE_PATH STREQUAL "")
    message(FATAL_ERROR "Configure the browser build with its preset (cmake --preset browser), which sets NODE_PATH for emcc")
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${GLIMBO_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${GLIMBO_NODE_PATH})

# Node 20 runs Emscripten 3.1.6's output only without its own fetch.
find_program(GLIMBO_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GLIMBO_NODE} --no-experimental-fetch)

# The system's files are node's (the tests) or the page's own
# (platform/page/files.js), through Emscripten's POSIX layer, which names the modification time as Linux does (posix/stat_mtim/)
# and keeps no access lists (posix/emscripten/); the page makes the
# effect sounds with the synthesiser of the build's generator.
set(GLIMBO_SYSTEM_FOLDERS platform/system/posix platform/system/posix/stat_mtim platform/system/posix/emscripten)
list(APPEND GLIMBO_PLATFORM_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/resources/sounds/effect_sounds.cpp)

# Static analysis reads the compile commands as clang with the flags that
# em++ adds (its target, sysroot and definitions).
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${GLIMBO_NODE_PATH} ${CMAKE_CXX_COMPILER} --cflags
                OUTPUT_VARIABLE emscripten_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
# Without its back-end options and with thread-safe statics (-matomics keeps
# wasm from turning them off): without them clang-tidy 14 takes each extern
# declaration in a header for a static variable initialised there
# (bugprone-dynamic-static-initializers).
string(REGEX REPLACE "-mllvm [^ ]+|-fno-threadsafe-statics" "" emscripten_flags "${emscripten_flags}")
separate_arguments(emscripten_flags UNIX_COMMAND "${emscripten_flags}")
list(APPEND emscripten_flags -matomics)
glimbo_analysis_flags(DEFINES -D__EMSCRIPTEN__ CLANG ${emscripten_flags})

# GoogleTest from source. The scripted platform's fatal error is an
# exception that the tests catch; Emscripten compiles in catching only when
# asked.
glimbo_gtest_from_source(OFF)
target_compile_options(gtest PRIVATE -fexceptions)
set(GLIMBO_GTEST gtest)
set(GLIMBO_TEST_MAIN_SOURCES ${CMAKE_SOURCE_DIR}/tests/wasm_test_main.cpp)

macro(glimbo_platform_targets)
    # The game: glimbo.js loads glimbo.wasm. Asyncify lets the game's own
    # loops wait for the browser (platform/page/page_host.cpp); no wait of
    # the game goes through a call by pointer, so Asyncify may leave those
    # alone, which takes a quarter off the WebAssembly; -Oz a little more.
    # Emscripten's small allocator (emmalloc) is 6 KB smaller than the
    # default one, and the page's allocations need nothing more. The game's
    # code is compiled at -O2: smaller than at -O3 as sent, and its start to
    # the first picture as quick, which -Os and -Oz throughout make twice as
    # long for little less.
    # Code that runs once or seldom and never draws is compiled at -Oz
    # instead: there speed does not show, and these are the sources whose
    # -Oz makes the WebAssembly smaller as sent (the drawing's, the sounds'
    # synthesis and the input's tables come out larger at -Oz, as sent,
    # though smaller raw).
    set(small_sources records/settings_file.cpp records/best_times.cpp platform/shared/file_saving.cpp
        platform/shared/file_search.cpp platform/system/posix/file_names.cpp sound/sound_directory.cpp
        platform/shared/error_text.cpp puzzle/completion.cpp shell/about_box.cpp widgets/directions.cpp)
    list(TRANSFORM small_sources PREPEND ${CMAKE_SOURCE_DIR}/)
    foreach(library glimbo_game glimbo_platform_shared glimbo_platform_page)
        target_compile_options(${library} PRIVATE -O2)
        set_property(TARGET ${library} PROPERTY GLIMBO_PAGE_PROGRAM ON)
    endforeach()
    # Only in the page's program, not in the test suites built from the
    # same files.
    set_source_files_properties(${small_sources} PROPERTIES
                                COMPILE_OPTIONS "$<$<BOOL:$<TARGET_PROPERTY:GLIMBO_PAGE_PROGRAM>>:-Oz>")
    set(GLIMBO_PAGE_PRE_JS ${CMAKE_SOURCE_DIR}/platform/page/glimbo_pre.js)
    set(GLIMBO_PAGE_FILES_JS ${CMAKE_SOURCE_DIR}/platform/page/files.js)
    target_link_options(glimbo PRIVATE
        -sENVIRONMENT=web
        -Oz
        -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IGNORE_INDIRECT=1
        # A file's flush never waits on the page (files.js), though Asyncify
        # takes every flush for a wait: the save's calls are left as they are.
        "-sASYNCIFY_REMOVE=['SaveSettings()','FlushFile(int)','SystemFlushFile(int)']"
        -sALLOW_MEMORY_GROWTH=1
        -sMALLOC=emmalloc
        # The game's files are the page's own (platform/page/files.js), not
        # Emscripten's file system.
        -sFILESYSTEM=0 --js-library ${GLIMBO_PAGE_FILES_JS}
        # Only the page's own settings of Module are read (web/index.html,
        # glimbo_pre.js), and text is decoded by the browser's TextDecoder,
        # which every browser has: the script goes without the rest.
        -sINCOMING_MODULE_JS_API=canvas,print,printErr,instantiateWasm,preRun,onAbort
        -sTEXTDECODER=2
        # What the page calls: the effects' maker; and the place of the
        # game's board, which the browser tests read and set.
        -sEXPORTED_FUNCTIONS=_main,_GlimboMakeEffectFiles,_Board
        --pre-js ${GLIMBO_PAGE_PRE_JS})
    set_property(TARGET glimbo APPEND PROPERTY LINK_DEPENDS ${GLIMBO_PAGE_PRE_JS} ${GLIMBO_PAGE_FILES_JS})
    # glimbo.js minified as the site's other scripts (web/minify.js); the
    # WebAssembly through binaryen's size passes twice more, which takes
    # what the link's one round leaves (about 0.3 KB as sent).
    find_program(GLIMBO_WASM_OPT wasm-opt REQUIRED)
    add_custom_command(TARGET glimbo POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${GLIMBO_NODE_PATH}
                               ${GLIMBO_NODE} ${CMAKE_SOURCE_DIR}/web/minify.js $<TARGET_FILE:glimbo>
                       COMMAND ${GLIMBO_WASM_OPT} -Os -Os $<TARGET_FILE_DIR:glimbo>/glimbo.wasm
                               -o $<TARGET_FILE_DIR:glimbo>/glimbo.wasm
                       VERBATIM)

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
    # The system's file calls over the page's own files (files.js), held to
    # the table that every system's are.
    add_executable(glimbo_page_files_tests tests/unit/system_files_test.cpp tests/page_files_test_main.cpp)
    target_link_libraries(glimbo_page_files_tests PRIVATE glimbo_platform_shared_catching ${GLIMBO_GTEST})
    target_compile_options(glimbo_page_files_tests PRIVATE -fexceptions)
    target_link_options(glimbo_page_files_tests PRIVATE -fexceptions -sFILESYSTEM=0 --js-library ${GLIMBO_PAGE_FILES_JS}
                        -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
    set_property(TARGET glimbo_page_files_tests APPEND PROPERTY LINK_DEPENDS ${GLIMBO_PAGE_FILES_JS})
    glimbo_add_gtest(glimbo_page_files_tests wasm wasm.page_files. tests/unit/system_files_test.cpp)

    # The local server's and the browser tests' npm packages, which the
    # scenarios' list below needs already, installed into web/node_modules
    # when missing or older than web/package-lock.json.
    set(web ${CMAKE_SOURCE_DIR}/web)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web}/package-lock.json)
    if(NOT EXISTS ${web}/node_modules/puppeteer-core/package.json OR NOT EXISTS ${web}/node_modules/serve-static/package.json
       OR ${web}/package-lock.json IS_NEWER_THAN ${web}/node_modules/.package-lock.json)
        find_program(GLIMBO_NPM npm REQUIRED)
        message(STATUS "Installing the local server's and the browser tests' npm packages into web/node_modules")
        execute_process(COMMAND ${GLIMBO_NPM} ci --no-audit --no-fund --loglevel=error
                        WORKING_DIRECTORY ${web} RESULT_VARIABLE installed)
        if(NOT installed EQUAL 0)
            message(FATAL_ERROR "npm ci could not install web/package-lock.json's packages into web/node_modules")
        endif()
    endif()

    # The page in headless Chromium, served from the site folder: one
    # scenario a test. They play in one run (web/shared_run.js, a test of its
    # own), a few at a time in one browser, each in a fresh context of it;
    # each scenario's test reads its part of that run, and one that failed
    # there runs again alone in a browser of its own. A scenario that times
    # what it checks plays apart, in a browser of its own and alone on the
    # machine, so that no other test slows its page. The scenarios are those
    # that the script lists.
    set(browser_test ${CMAKE_SOURCE_DIR}/web/browser_test.js)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${browser_test})
    foreach(list "" -timed)
        execute_process(COMMAND ${GLIMBO_NODE} ${browser_test} --list${list}
                        OUTPUT_VARIABLE listed RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT status EQUAL 0 OR (listed STREQUAL "" AND list STREQUAL ""))
            message(FATAL_ERROR "web/browser_test.js --list${list} names no scenario")
        endif()
        string(REPLACE "\n" ";" scenarios${list} "${listed}")
    endforeach()
    set(shared ${scenarios})
    if(scenarios-timed)
        list(REMOVE_ITEM shared ${scenarios-timed})
    endif()
    set(shared_run ${GLIMBO_NODE} ${CMAKE_SOURCE_DIR}/web/shared_run.js)
    set(run_logs ${CMAKE_BINARY_DIR}/browser-runs)
    # The run's four pages keep two processors busy: CTest counts it so.
    glimbo_add_check(scenarios browser 900 ${shared_run} all ${CMAKE_BINARY_DIR} ${run_logs} ${shared})
    set_tests_properties(browser.scenarios PROPERTIES FIXTURES_SETUP browser_run PROCESSORS 2)
    foreach(scenario ${shared})
        glimbo_add_check(${scenario} browser 120 ${shared_run} one ${CMAKE_BINARY_DIR} ${run_logs} ${scenario})
        set_tests_properties(browser.${scenario} PROPERTIES FIXTURES_REQUIRED browser_run)
    endforeach()
    foreach(scenario ${scenarios-timed})
        glimbo_add_check(${scenario} browser 120 ${GLIMBO_NODE} ${browser_test} ${CMAKE_BINARY_DIR} ${scenario})
        set_tests_properties(browser.${scenario} PROPERTIES RUN_SERIAL TRUE)
    endforeach()
    # The site folder and its zip of two builds by the browser preset, in
    # two folders, compared byte for byte.
    glimbo_add_check(site reproducible 1800 tests/reproducible.sh browser ${CMAKE_BINARY_DIR}/reproducible
                     glimbo_site site glimbo-${PROJECT_VERSION}-web.zip)
    # ./run web: the site served here (GLIMBO_PORT, or 8080).
    glimbo_add_play(DEPENDS glimbo_site
                    COMMAND sh -c "exec ${GLIMBO_NODE} ${CMAKE_SOURCE_DIR}/web/serve.js site \${GLIMBO_PORT}")
endmacro()
