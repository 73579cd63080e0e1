# What static analysis (tools/check_static.sh) needs to read this build's
# compile commands as its compiler reads them: clang's flags for the
# platform's target and system headers, written into analysis_flags.txt.
# The Linux build's static check configures every other platform beside
# itself and analyses their commands too.

# glimbo_analysis_flags([DEFINES FLAG...] [CLANG FLAG...]): DEFINES go to
# clang and cppcheck, CLANG to clang alone.
function(glimbo_analysis_flags)
    cmake_parse_arguments(PARSE_ARGV 0 flags "" "" "DEFINES;CLANG")
    file(WRITE ${CMAKE_BINARY_DIR}/analysis_flags.cmake
         "set(GLIMBO_ANALYSIS_DEFINES \"${flags_DEFINES}\")\nset(GLIMBO_ANALYSIS_CLANG \"${flags_CLANG}\")\n")
endfunction()
glimbo_analysis_flags()

# glimbo_analysis_cxx_includes(): the flags that give clang the C++ library
# headers of this build's compiler in place of its own.
function(glimbo_analysis_cxx_includes result)
    set(flags -nostdinc++)
    foreach(folder ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
        if(folder MATCHES "/include/c\\+\\+")
            list(APPEND flags -isystem ${folder})
        endif()
    endforeach()
    set(${result} ${flags} PARENT_SCOPE)
endfunction()
