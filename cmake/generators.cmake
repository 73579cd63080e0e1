# The generators (font, icon, sounds) run at build time on the build machine.
# Every cross build (the browser, Windows) takes them from a native build of
# the same sources, named by GLIMBO_HOST_TOOLS (the linux preset's build/,
# built by the host-tools build preset), and never runs a program of the
# platform it builds for to build itself.
set(GLIMBO_HOST_TOOLS "" CACHE PATH "Folder of the natively built generators, for a cross build")

# glimbo_generator(NAME SOURCE...): the generator NAME, built from the
# sources here or taken from GLIMBO_HOST_TOOLS in a cross build.
function(glimbo_generator name)
    if(CMAKE_CROSSCOMPILING)
        if(NOT EXISTS "${GLIMBO_HOST_TOOLS}/${name}")
            message(FATAL_ERROR "GLIMBO_HOST_TOOLS must name the folder of a native ${name}: "
                                "cmake --workflow --preset host-tools")
        endif()
        add_executable(${name} IMPORTED GLOBAL)
        set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${GLIMBO_HOST_TOOLS}/${name})
    else()
        add_executable(${name} ${ARGN})
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    endif()
endfunction()
