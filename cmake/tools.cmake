# The desktop's tools: pictures of the font to look at, and the benches.
# font_sheet draws the whole font and sample texts as PNG pictures to look
# at; it reads the font with the game's own reader and writes through libpng.
find_package(PNG REQUIRED)
add_executable(font_sheet tools/font_sheet.cpp)
target_link_libraries(font_sheet PRIVATE glimbo_game glimbo_platform_script PNG::PNG)
add_dependencies(font_sheet glimbo_font_data)

# The sheet and the samples, to look at: cmake --build <dir> --target font_png
add_custom_target(font_png
    COMMAND font_sheet ${CMAKE_BINARY_DIR}/font_sheet.png ${CMAKE_BINARY_DIR}/font_samples.png
    DEPENDS font_sheet
    COMMENT "Drawing the font into font_sheet.png and font_samples.png")

# Call times of the sound call and memory with sound open.
add_executable(sound_bench ${CMAKE_SOURCE_DIR}/tools/sound_bench.cpp)
target_link_libraries(sound_bench PRIVATE glimbo_game glimbo_platform_sdl)
add_dependencies(sound_bench glimbo_sounds)

# Drawing, presenting, the scramble and a slide, timed (tools/bench.sh).
add_executable(bench tools/bench.cpp)
target_link_libraries(bench PRIVATE glimbo_game glimbo_platform_sdl)
