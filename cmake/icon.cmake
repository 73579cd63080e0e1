# The game's icon, drawn from resources/icon.txt by icon_gen in every form a
# build needs: the window icon's pixel table, PNGs (the page's, the
# desktop's), the Windows program's .ico.
glimbo_generator(icon_gen ${CMAKE_SOURCE_DIR}/tools/icon_gen.cpp)
# Its PNGs go through libpng.
get_target_property(GLIMBO_ICON_GEN_TAKEN icon_gen IMPORTED)
if(NOT GLIMBO_ICON_GEN_TAKEN)
    find_package(PNG REQUIRED)
    target_link_libraries(icon_gen PRIVATE PNG::PNG)
endif()
set(GLIMBO_ICON_SOURCE ${CMAKE_SOURCE_DIR}/resources/icon.txt)

# glimbo_icon(OUTPUT [FORM [SIZE]]): OUTPUT drawn at build time; FORM is
# --icon-png (with SIZE, in pixels) or --icon-ico; none, the pixel table.
function(glimbo_icon output)
    set(form ${ARGV1})
    set(size ${ARGV2})
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND icon_gen ${form} ${output} ${GLIMBO_ICON_SOURCE} ${size}
        DEPENDS icon_gen ${GLIMBO_ICON_SOURCE}
        COMMENT "Drawing the icon into ${output}")
endfunction()

glimbo_icon(${GLIMBO_GENERATED_DIR}/icon_indices.inc)
add_custom_target(glimbo_icon_data DEPENDS ${GLIMBO_GENERATED_DIR}/icon_indices.inc)

# The icon at 256 x 256, to look at: cmake --build <dir> --target icon_png
glimbo_icon(${CMAKE_BINARY_DIR}/icon.png --icon-png 256)
add_custom_target(icon_png DEPENDS ${CMAKE_BINARY_DIR}/icon.png)
