# The font's stored form, generated from the glyph source in resources/font.
file(GLOB GLIMBO_FONT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/font/*.txt)
list(SORT GLIMBO_FONT_SOURCES)
glimbo_generator(font_gen ${CMAKE_SOURCE_DIR}/tools/font_gen.cpp)
add_custom_command(
    OUTPUT ${GLIMBO_GENERATED_DIR}/font_stored_form.inc
    COMMAND font_gen ${GLIMBO_GENERATED_DIR}/font_stored_form.inc ${GLIMBO_FONT_SOURCES}
    DEPENDS font_gen ${GLIMBO_FONT_SOURCES}
    COMMENT "Generating the font's stored form")
add_custom_target(glimbo_font_data DEPENDS ${GLIMBO_GENERATED_DIR}/font_stored_form.inc)
