# The SDL backend: the window, messages, clock, sound and files of the real
# game: the shared files of platform/sdl/ and the platform's own parts, the
# folders GLIMBO_SDL_FOLDERS that its file names (each provides what
# platform/sdl/platform_differences.h lists).
set(sdl_globs platform/sdl/*.cpp)
foreach(folder ${GLIMBO_SDL_FOLDERS})
    list(APPEND sdl_globs ${folder}/*.cpp)
endforeach()
file(GLOB GLIMBO_SDL_SOURCES CONFIGURE_DEPENDS ${sdl_globs})

# glimbo_add_game(NAME SUFFIX [INSTALLED]): the program NAME, the game on
# glimbo_platform_sdl<SUFFIX>: the game that keeps its files beside itself,
# or with INSTALLED the installed game, which finds its files where the
# install puts them (GLIMBO_INSTALLED, and GLIMBO_DATA_FROM_BINARY where the
# platform's file sets it). Its SDL is glimbo_sdl2, or the target that
# GLIMBO_GAME_SDL names (SDL linked in, for the Linux archive).
function(glimbo_add_game name suffix)
    set(backend glimbo_platform_sdl${suffix})
    if(NOT GLIMBO_GAME_SDL)
        set(GLIMBO_GAME_SDL glimbo_sdl2)
    endif()
    add_library(${backend} STATIC ${GLIMBO_SDL_SOURCES} ${GLIMBO_FRONT_SOURCES} ${GLIMBO_PLATFORM_SDL_SOURCES})
    target_link_libraries(${backend} PUBLIC glimbo_platform_shared PRIVATE ${GLIMBO_GAME_SDL})
    if(ARGN STREQUAL "INSTALLED")
        target_compile_definitions(${backend} PRIVATE GLIMBO_INSTALLED)
        if(DEFINED GLIMBO_DATA_FROM_BINARY)
            target_compile_definitions(${backend} PRIVATE GLIMBO_DATA_FROM_BINARY="${GLIMBO_DATA_FROM_BINARY}")
        endif()
    endif()
    # The fatal error's box draws with the game's font.
    target_include_directories(${backend} PRIVATE ${GLIMBO_GENERATED_DIR})
    add_dependencies(${backend} glimbo_font_data)
    add_executable(${name} shell/main.cpp)
    target_link_libraries(${name} PRIVATE glimbo_game ${backend})
    add_dependencies(${name} glimbo_sounds)
endfunction()
