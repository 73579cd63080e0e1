# Windows (64-bit), cross-built with Debian's mingw-w64 against SDL2 built
# from Debian's own source (tools/windows_sdl.sh): the Windows file services
# (platform/system/windows/), the SDL backend's Windows parts (platform/sdl/windows/),
# one self-contained glimbo.exe, packaged portable (a folder and its zip) and
# as an installer; the tests run under Wine. tools/windows_build.sh
# configures it:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.toolchain.cmake
#         -DGLIMBO_WINDOWS_SDL=<prefix from windows_sdl.sh> -DGLIMBO_HOST_TOOLS=<native generators>
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
enable_language(RC)

set(GLIMBO_WINDOWS_SDL "" CACHE PATH "SDL2 built for Windows (the prefix that tools/windows_sdl.sh prints)")
if(NOT EXISTS "${GLIMBO_WINDOWS_SDL}/include/SDL2/SDL.h" OR NOT EXISTS "${GLIMBO_WINDOWS_SDL}/lib/libSDL2.a")
    message(FATAL_ERROR "GLIMBO_WINDOWS_SDL must name SDL2 built for Windows; tools/windows_sdl.sh builds it")
endif()
# SDL linked in, with the system libraries it calls.
add_library(glimbo_sdl2 INTERFACE)
target_include_directories(glimbo_sdl2 INTERFACE ${GLIMBO_WINDOWS_SDL}/include/SDL2)
target_link_libraries(glimbo_sdl2 INTERFACE ${GLIMBO_WINDOWS_SDL}/lib/libSDL2.a
    dinput8 dxguid dxerr8 user32 gdi32 winmm imm32 ole32 oleaut32 shell32 setupapi version uuid)

# The system's files through the Windows file services; the SDL backend's
# program path, folders, time of day and end of the session are Windows' own.
file(GLOB GLIMBO_SYSTEM_FILE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/system/windows/*.cpp)
file(GLOB GLIMBO_PLATFORM_SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/windows/*.cpp)
set(GLIMBO_SDL_REPLACED end_signals.cpp)

# GoogleTest from Debian's source, built here before the game's warnings are
# set: it does not build with them.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(GLIMBO_GTEST gtest gtest_main)

# The folder a player unzips: glimbo.exe with its effects beside it.
set(GLIMBO_PROGRAM_DIR ${CMAKE_BINARY_DIR}/portable)

# A small exe: compiled for size, each function and datum in a section of its
# own (SDL is built the same way, tools/windows_sdl.sh), so that the link
# leaves out every section that nothing reaches.
add_compile_options(-Os -ffunction-sections -fdata-sections)

# One exe that needs nothing beside it: SDL, the C++ runtime, libgcc and the
# thread library linked in, no symbols, no unreached sections.
set(GLIMBO_STATIC_LINK -static -static-libgcc -static-libstdc++ -s -Wl,--gc-sections)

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
    add_custom_command(
        OUTPUT ${GLIMBO_GENERATED_DIR}/glimbo.ico
        COMMAND icon_gen --icon-ico ${GLIMBO_GENERATED_DIR}/glimbo.ico ${CMAKE_SOURCE_DIR}/resources/icon.txt
        DEPENDS icon_gen ${CMAKE_SOURCE_DIR}/resources/icon.txt
        COMMENT "Drawing the program's icon")
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/glimbo.manifest.in ${GLIMBO_GENERATED_DIR}/glimbo.manifest @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/glimbo.rc.in ${GLIMBO_GENERATED_DIR}/glimbo.rc @ONLY)
    set_source_files_properties(${GLIMBO_GENERATED_DIR}/glimbo.rc PROPERTIES
        OBJECT_DEPENDS "${GLIMBO_GENERATED_DIR}/glimbo.ico;${GLIMBO_GENERATED_DIR}/glimbo.manifest")

    # The portable game: the window system's subsystem (no console), in the
    # folder a player unzips, its effects beside it.
    target_sources(glimbo PRIVATE ${GLIMBO_GENERATED_DIR}/glimbo.rc)
    set_target_properties(glimbo PROPERTIES WIN32_EXECUTABLE TRUE RUNTIME_OUTPUT_DIRECTORY ${GLIMBO_PROGRAM_DIR})
    target_link_options(glimbo PRIVATE ${GLIMBO_STATIC_LINK})

    # The installed game, built apart as on Linux: its effects from its own
    # folder, GLIMBO.CFG in the player's roaming application data
    # (platform/sdl/windows/game_directories.cpp).
    add_library(glimbo_platform_sdl_installed STATIC ${GLIMBO_SDL_SOURCES} ${GLIMBO_PLATFORM_SDL_SOURCES})
    target_link_libraries(glimbo_platform_sdl_installed PUBLIC glimbo_platform_shared PRIVATE glimbo_sdl2)
    target_include_directories(glimbo_platform_sdl_installed PRIVATE ${GLIMBO_GENERATED_DIR})
    target_compile_definitions(glimbo_platform_sdl_installed PRIVATE GLIMBO_INSTALLED)
    add_dependencies(glimbo_platform_sdl_installed glimbo_font_data)
    add_executable(glimbo_installed WIN32 shell/main.cpp ${GLIMBO_GENERATED_DIR}/glimbo.rc)
    target_link_libraries(glimbo_installed PRIVATE glimbo_game glimbo_platform_sdl_installed)
    target_link_options(glimbo_installed PRIVATE ${GLIMBO_STATIC_LINK})
    set_target_properties(glimbo_installed PROPERTIES OUTPUT_NAME glimbo
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/installed)

    include(cmake/platforms/windows_package.cmake)
    include(cmake/platforms/windows_tests.cmake)
    glimbo_add_check_targets()
endmacro()
