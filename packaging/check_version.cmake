# Checks that the packaging files name the game's one version (VERSION,
# released on DATE, as CMakeLists.txt gives them): the newest release in the
# metainfo, the manual page's header and the changelog's newest entry.
#   cmake -DVERSION=1.2 -DDATE=1999-03-23 -DSOURCE=<source folder> -P check_version.cmake
set(month_names January February March April May June July August September October November December)
string(REGEX MATCH "^([0-9]+)-([0-9]+)" date_parts "${DATE}")
math(EXPR month_index "${CMAKE_MATCH_2} - 1")
list(GET month_names ${month_index} month)
set(year ${CMAKE_MATCH_1})

set(failures "")
file(READ ${SOURCE}/packaging/io.github.glimbo.Glimbo.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION OR NOT CMAKE_MATCH_2 STREQUAL DATE)
    list(APPEND failures "the metainfo's newest release is '${release}', not version ${VERSION} of ${DATE}")
endif()
file(STRINGS ${SOURCE}/packaging/glimbo.6 header REGEX "^\\.TH ")
if(NOT header MATCHES "\"${month} ${year}\" \"Glimbo ${VERSION}\"")
    list(APPEND failures "the manual page's header is '${header}', not of Glimbo ${VERSION} (${month} ${year})")
endif()
file(STRINGS ${SOURCE}/packaging/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^glimbo \\(${VERSION}\\) ")
    list(APPEND failures "the changelog's newest entry is '${newest}', not ${VERSION}")
endif()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "version: \n  ${text}")
endif()
message(STATUS "version: the metainfo, the manual page and the changelog name ${VERSION}")
