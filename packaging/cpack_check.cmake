# Read by cpack: a package holds only the game built to be installed.
if(NOT CPACK_GLIMBO_INSTALLED)
    message(FATAL_ERROR "This build keeps its files beside the program; configure it with -DGLIMBO_INSTALLED=ON to package it.")
endif()
# A cross build's libraries are known to its root's package database.
if(CPACK_GLIMBO_DPKG_ADMINDIR)
    set(ENV{DPKG_ADMINDIR} ${CPACK_GLIMBO_DPKG_ADMINDIR})
endif()
