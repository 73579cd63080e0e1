# The page backend (the browser): the game's window is the page's canvas,
# its input the page's events and its sound the page's Web Audio, all
# through the page's own JavaScript (platform/page/glimbo_pre.js), with no SDL: the
# files of platform/page/ and GLIMBO_PLATFORM_PAGE_SOURCES that the
# platform's file adds.
file(GLOB GLIMBO_PAGE_SOURCES CONFIGURE_DEPENDS platform/page/*.cpp)

# glimbo_add_game(NAME SUFFIX): the program NAME, the game on
# glimbo_platform_page<SUFFIX>.
function(glimbo_add_game name suffix)
    set(backend glimbo_platform_page${suffix})
    add_library(${backend} STATIC ${GLIMBO_PAGE_SOURCES} ${GLIMBO_FRONT_SOURCES} ${GLIMBO_PLATFORM_PAGE_SOURCES})
    target_link_libraries(${backend} PUBLIC glimbo_platform_shared)
    add_executable(${name} shell/main.cpp)
    target_link_libraries(${name} PRIVATE glimbo_game ${backend})
    add_dependencies(${name} glimbo_sounds)
endfunction()
