# The window icon, generated from resources/icon.txt.
glimbo_generator(icon_gen ${CMAKE_SOURCE_DIR}/tools/icon_gen.cpp)
# The Windows icon's (.ico) 256-pixel image is a PNG made with libpng; the
# browser's build, which compiles the generators to WebAssembly, makes no .ico.
if(NOT CMAKE_CROSSCOMPILING)
    find_package(PNG REQUIRED)
    target_link_libraries(icon_gen PRIVATE PNG::PNG)
    target_compile_definitions(icon_gen PRIVATE GLIMBO_ICON_ICO)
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
