# Linux on arm64 (preset linux-arm64, build-linux-arm64/), cross-built with
# Debian's aarch64 cross compiler against an arm64 Debian root made for the
# build (tools/debian_root.sh: SDL2, GoogleTest and the sanitizers'
# runtimes, as the release's packages have them); everything else is the
# Linux platform's (cmake/platforms/linux.cmake). The same root is
# qemu-user's library prefix, and qemu runs every test program, the real
# game under the virtual X server too.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)

# The root is made once, in the native build's folder beside the generators
# that every cross build takes from it (GLIMBO_HOST_TOOLS), so that each
# build of this platform (the package's, the checks' second builds) compiles
# against one root at one path; try_compile is given it as CMAKE_SYSROOT.
if(NOT CMAKE_SYSROOT)
    set(root_cache ${CMAKE_BINARY_DIR})
    if(GLIMBO_HOST_TOOLS)
        set(root_cache ${GLIMBO_HOST_TOOLS})
    endif()
    set(GLIMBO_ROOT_PACKAGES libc6-dev libstdc++-12-dev libsdl2-dev libpipewire-0.3-dev libgtest-dev libasan8 libubsan1)
    execute_process(
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/debian_root.sh ${root_cache} arm64 extract ${GLIMBO_ROOT_PACKAGES}
        OUTPUT_VARIABLE CMAKE_SYSROOT RESULT_VARIABLE made OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "tools/debian_root.sh could not make the arm64 root")
    endif()
endif()
# The root's own C library, never the cross compiler's: the two differ, and
# the sound tests hang on the cross compiler's.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${CMAKE_SYSROOT})

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
