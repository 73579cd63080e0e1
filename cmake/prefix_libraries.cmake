# The libraries a cross build cannot take from the system: SDL2 built for
# the platform into a prefix, GoogleTest built from Debian's source.

# glimbo_sdl_from_prefix(VARIABLE SCRIPT [TARGET NAME] [ARGUMENTS ARGUMENT...]
# [LIBRARIES] LIBRARY...): glimbo_sdl2 (or the target NAME), SDL2 from the
# prefix in the cache variable VARIABLE, linked with the system libraries
# given. Left empty, the prefix is asked of SCRIPT (a tools/ script that
# builds SDL into the cache once and prints its prefix; called with the
# ARGUMENTs) at every configure, and the build configures again when the
# script changes, so that a preset needs no path of its own and a build
# folder follows a change of SDL's options.
function(glimbo_sdl_from_prefix variable script)
    cmake_parse_arguments(PARSE_ARGV 2 sdl "" "TARGET" "ARGUMENTS;LIBRARIES")
    if(NOT sdl_TARGET)
        set(sdl_TARGET glimbo_sdl2)
    endif()
    set(${variable} "" CACHE PATH "SDL2 built for this platform (the prefix that ${script} prints)")
    set(prefix "${${variable}}")
    if(prefix STREQUAL "")
        execute_process(COMMAND ${CMAKE_SOURCE_DIR}/${script} ${sdl_ARGUMENTS} OUTPUT_VARIABLE prefix
                        RESULT_VARIABLE built OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT built EQUAL 0)
            message(FATAL_ERROR "${script} could not build SDL2 for this platform")
        endif()
        message(STATUS "SDL2 for this platform: ${prefix}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                     ${CMAKE_SOURCE_DIR}/${script} ${CMAKE_SOURCE_DIR}/tools/sdl_source.sh)
    endif()
    if(NOT EXISTS "${prefix}/include/SDL2/SDL.h" OR NOT EXISTS "${prefix}/lib/libSDL2.a")
        message(FATAL_ERROR "${variable} must name SDL2 built for this platform; ${script} builds it")
    endif()
    add_library(${sdl_TARGET} INTERFACE)
    target_include_directories(${sdl_TARGET} INTERFACE ${prefix}/include/SDL2)
    target_link_libraries(${sdl_TARGET} INTERFACE ${prefix}/lib/libSDL2.a ${sdl_LIBRARIES} ${sdl_UNPARSED_ARGUMENTS})
endfunction()

# glimbo_gtest_from_source(THREADS): GoogleTest from Debian's source
# (libgtest-dev), built here before the game's warnings are set, as it is
# not the game's code and does not build with them; THREADS ON or OFF.
macro(glimbo_gtest_from_source threads)
    if(${threads})
        set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    else()
        set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endmacro()
