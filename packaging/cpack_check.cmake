# Read by cpack: a package holds only the game built to be installed.
if(NOT CPACK_GLIMBO_INSTALLED)
    message(FATAL_ERROR "This build keeps its files beside the program; configure it with -DGLIMBO_INSTALLED=ON to package it.")
endif()
