# The Debian package, made by CPack from the install rules (cmake/installing.cmake):
#   cmake -S . -B build-package -DGLIMBO_INSTALLED=ON -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build-package && (cd build-package && cpack)

set(GLIMBO_PACKAGE_MAINTAINER "The Glimbo authors <glimbo@users.noreply.github.com>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimbo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Glimbo authors")
set(CPACK_PACKAGE_CONTACT ${GLIMBO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-tile puzzle of seven levels against the clock")
set(CPACK_PACKAGE_DESCRIPTION
    "Glimbo scrambles a square board of numbered tiles, from 4 x 4 to 10 x 10,
and the player slides the tiles one at a time into the empty cell until the
numbers stand in reading order again, while a clock counts the seconds. The
ten best times over all levels are kept with the players' names.
.
The whole game is drawn in its own pixel style in one window, which grows by
a whole factor on large screens. The mouse plays it, with either button; keys
choose the commands and type the names, and no key moves a tile.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${GLIMBO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from dpkg-shlibdeps; a cross build's from
# its root's libraries and package database (tools/debian_root.sh).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
        ${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} ${CMAKE_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    set(CPACK_GLIMBO_DPKG_ADMINDIR ${CMAKE_SYSROOT}/var/lib/dpkg)
endif()
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Refuses to package a build that would write into its own installed folder.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/cpack_check.cmake)
set(CPACK_GLIMBO_INSTALLED ${GLIMBO_INSTALLED})
# Two builders of one commit give the same package: its members carry the
# source's time (packaging/stamp_files.cmake) and are packed again in sorted
# order, owned by root, with normalised rights (packaging/repack.cmake), and
# the program carries no path of the folders it was built in (they would
# change its build ID).
include(${CMAKE_SOURCE_DIR}/packaging/source_date.cmake)
set(CPACK_GLIMBO_SOURCE_DATE_EPOCH ${GLIMBO_SOURCE_DATE_EPOCH})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/stamp_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/repack.cmake)
if(GLIMBO_INSTALLED)
    # GCC takes the last map that matches: the build folder's, inside the
    # source folder, comes last.
    string(APPEND CMAKE_CXX_FLAGS " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
endif()
include(CPack)

# Two builds of this commit by the platform's package preset, in two
# folders, and their packages compared byte for byte (ctest -L reproducible).
set(GLIMBO_PACKAGE_PRESET package CACHE STRING "The preset that builds this platform's Debian package")
glimbo_add_check(deb reproducible 1800 tests/reproducible.sh --pack ${GLIMBO_PACKAGE_PRESET} ${CMAKE_BINARY_DIR}/reproducible
                 "glimbo glimbo_install_files" "glimbo_*.deb")
set_tests_properties(reproducible.deb PROPERTIES RESOURCE_LOCK every_core)
