# The time that the build stamps into what it makes (the package's members,
# the archives' and the installer's files): the same for every build of one
# commit, so that two builds give the same bytes. SOURCE_DATE_EPOCH when the
# caller sets it; else the last commit's time; else, in a tree without git,
# midnight (UTC) of the release date GLIMBO_RELEASE_DATE.
# Sets GLIMBO_SOURCE_DATE_EPOCH (seconds since 1970).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(GLIMBO_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
    return()
endif()
find_package(Git QUIET)
set(GLIMBO_SOURCE_DATE_EPOCH "")
if(GIT_FOUND)
    # The tree is read whoever owns it (git refuses another user's tree
    # otherwise), so that every builder stamps the same time: its CMake
    # code runs already. Only commits of this tree count: an unpacked copy
    # inside another repository has none.
    set(git ${GIT_EXECUTABLE} -c safe.directory=${CMAKE_SOURCE_DIR} -C ${CMAKE_SOURCE_DIR})
    execute_process(
        COMMAND ${git} log -1 --format=%ct -- .
        OUTPUT_VARIABLE GLIMBO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A new commit configures again, so that its time is the one stamped.
    execute_process(
        COMMAND ${git} rev-parse --path-format=absolute --git-path logs/HEAD
        OUTPUT_VARIABLE commit_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(commit_log AND EXISTS "${commit_log}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${commit_log})
    endif()
endif()
if(NOT GLIMBO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    # Days from 1970-03-01 counted in years that start in March, so that the
    # leap day ends a year.
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" date "${GLIMBO_RELEASE_DATE}")
    set(year ${CMAKE_MATCH_1})
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400 + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
    math(EXPR GLIMBO_SOURCE_DATE_EPOCH "${days} * 86400")
endif()
