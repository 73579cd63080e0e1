# The font's stored form, generated from the glyph source in resources/font:
# a header and the one source file that defines it, which the shared
# platform code builds in (the game and the fatal error's box draw with it).
file(GLOB GLIMBO_FONT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/font/*.txt)
list(SORT GLIMBO_FONT_SOURCES)
glimbo_generator(font_gen ${CMAKE_SOURCE_DIR}/tools/font_gen.cpp)
set(GLIMBO_FONT_SOURCE ${GLIMBO_GENERATED_DIR}/font_stored_form.cpp)
add_custom_command(
    OUTPUT ${GLIMBO_GENERATED_DIR}/font_stored_form.h ${GLIMBO_FONT_SOURCE}
    COMMAND font_gen ${GLIMBO_GENERATED_DIR}/font_stored_form.h ${GLIMBO_FONT_SOURCE} ${GLIMBO_FONT_SOURCES}
    DEPENDS font_gen ${GLIMBO_FONT_SOURCES}
    COMMENT "Generating the font's stored form")
add_custom_target(glimbo_font_data DEPENDS ${GLIMBO_GENERATED_DIR}/font_stored_form.h ${GLIMBO_FONT_SOURCE})
