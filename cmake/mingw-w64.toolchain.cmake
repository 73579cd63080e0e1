# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads,
# for std::thread and the C++ runtime's locks):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.toolchain.cmake
# The windows preset (CMakePresets.json) configures so.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GLIMBO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GLIMBO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GLIMBO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${GLIMBO_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${GLIMBO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
