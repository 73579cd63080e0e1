# The font's stored form, generated from the glyph source in resources/font.
file(GLOB GLIMBO_FONT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/font/*.txt)
list(SORT GLIMBO_FONT_SOURCES)
add_executable(font_gen ${CMAKE_SOURCE_DIR}/tools/font_gen.cpp)
add_custom_command(
    OUTPUT ${GLIMBO_GENERATED_DIR}/font_stored_form.inc
    COMMAND font_gen ${GLIMBO_GENERATED_DIR}/font_stored_form.inc ${GLIMBO_FONT_SOURCES}
    DEPENDS font_gen ${GLIMBO_FONT_SOURCES}
    COMMENT "Generating the font's stored form")
add_custom_target(glimbo_font_data DEPENDS ${GLIMBO_GENERATED_DIR}/font_stored_form.inc)

# font_sheet draws the whole font and sample texts as PNG pictures to look
# at; it reads the font with the game's own reader.
add_executable(font_sheet ${CMAKE_SOURCE_DIR}/tools/font_sheet.cpp)
target_link_libraries(font_sheet PRIVATE glimbo_game glimbo_platform_script)
add_dependencies(font_sheet glimbo_font_data)

# The sheet and the samples, to look at: cmake --build <dir> --target font_png
add_custom_target(font_png
    COMMAND font_sheet ${CMAKE_BINARY_DIR}/font_sheet.png ${CMAKE_BINARY_DIR}/font_samples.png
    DEPENDS font_sheet
    COMMENT "Drawing the font into font_sheet.png and font_samples.png")
