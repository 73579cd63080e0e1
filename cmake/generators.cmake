# The generators (font, icon, sounds) run at build time on the build machine.
# A cross build (Windows, the browser) takes them from a native build of the
# same sources, named by GLIMBO_HOST_TOOLS (tools/windows_build.sh and
# tools/web_build.sh make it), and never runs a program of its own target to
# build itself.
set(GLIMBO_HOST_TOOLS "" CACHE PATH "Folder of the natively built generators, for a cross build")

# glimbo_generator(NAME SOURCE...): the generator NAME, built from the
# sources here or taken from GLIMBO_HOST_TOOLS in a cross build.
function(glimbo_generator name)
    if(CMAKE_CROSSCOMPILING)
        if(NOT EXISTS "${GLIMBO_HOST_TOOLS}/${name}")
            message(FATAL_ERROR "GLIMBO_HOST_TOOLS must name the folder of a native ${name} (tools/windows_build.sh, tools/web_build.sh)")
        endif()
        add_executable(${name} IMPORTED GLOBAL)
        set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${GLIMBO_HOST_TOOLS}/${name})
    else()
        add_executable(${name} ${ARGN})
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    endif()
endfunction()
