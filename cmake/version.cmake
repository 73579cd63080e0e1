# The version, written once in project(): the about box reads it from
# generated/version.h; the package takes PROJECT_VERSION; the metainfo, the
# manual page and the changelog are checked against it by a test.
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" date_parts "${GLIMBO_RELEASE_DATE}")
set(month_names January February March April May June July August September October November December)
math(EXPR month_index "${CMAKE_MATCH_2} - 1")
list(GET month_names ${month_index} GLIMBO_RELEASE_MONTH)
math(EXPR release_day "${CMAKE_MATCH_3}")
set(GLIMBO_RELEASE_YEAR ${CMAKE_MATCH_1})
set(GLIMBO_RELEASE_DAY_TEXT "${GLIMBO_RELEASE_MONTH} ${release_day}, ${GLIMBO_RELEASE_YEAR}")

set(GLIMBO_VERSION_HEADER ${CMAKE_BINARY_DIR}/generated/version.h)
configure_file(${CMAKE_SOURCE_DIR}/shell/version.h.in ${GLIMBO_VERSION_HEADER} @ONLY)
add_custom_target(glimbo_version_header DEPENDS ${GLIMBO_VERSION_HEADER})
