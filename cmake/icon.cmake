# The window icon, generated from resources/icon.txt.
glimbo_generator(icon_gen ${CMAKE_SOURCE_DIR}/tools/icon_gen.cpp)
get_target_property(GLIMBO_ICON_GEN_TAKEN icon_gen IMPORTED)
if(NOT GLIMBO_ICON_GEN_TAKEN)
    # Its PNGs go through libpng.
    find_package(PNG REQUIRED)
    target_link_libraries(icon_gen PRIVATE PNG::PNG)
endif()
add_custom_command(
    OUTPUT ${GLIMBO_GENERATED_DIR}/icon_indices.inc
    COMMAND icon_gen ${GLIMBO_GENERATED_DIR}/icon_indices.inc ${CMAKE_SOURCE_DIR}/resources/icon.txt
    DEPENDS icon_gen ${CMAKE_SOURCE_DIR}/resources/icon.txt
    COMMENT "Generating the window icon")
add_custom_target(glimbo_icon_data DEPENDS ${GLIMBO_GENERATED_DIR}/icon_indices.inc)

# The icon at 256 x 256, to look at: cmake --build <dir> --target icon_png
add_custom_target(icon_png
    COMMAND icon_gen --icon-png ${CMAKE_BINARY_DIR}/icon.png ${CMAKE_SOURCE_DIR}/resources/icon.txt 256
    DEPENDS icon_gen ${CMAKE_SOURCE_DIR}/resources/icon.txt
    COMMENT "Drawing the icon enlarged into icon.png")
