# Writes the archive's README (cmake -P): the oldest GNU C library the game
# runs on is the newest GLIBC_ symbol version it asks for, read from its
# dynamic symbols with OBJDUMP.
#   cmake -DGAME=... -DOBJDUMP=... -DIN=README.in -DOUT=README -DPROJECT_VERSION=... -DGLIMBO_PROCESSOR=... -P archive_readme.cmake
execute_process(COMMAND ${OBJDUMP} -T ${GAME} OUTPUT_VARIABLE symbols RESULT_VARIABLE read)
if(NOT read EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read the symbols of ${GAME}")
endif()
string(REGEX MATCHALL "GLIBC_[0-9]+(\\.[0-9]+)*" versions "${symbols}")
set(GLIMBO_GLIBC 0)
foreach(version ${versions})
    string(REPLACE "GLIBC_" "" version ${version})
    if(version VERSION_GREATER GLIMBO_GLIBC)
        set(GLIMBO_GLIBC ${version})
    endif()
endforeach()
if(GLIMBO_GLIBC STREQUAL 0)
    message(FATAL_ERROR "${GAME} asks for no GLIBC_ symbol version")
endif()
configure_file(${IN} ${OUT} @ONLY)
message(STATUS "The archive's game runs on the GNU C library ${GLIMBO_GLIBC} or later")
