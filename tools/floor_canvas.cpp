// The browser's floor for tools/floor_bench.sh: the least a page does to
// show the game's first picture, 640 x 480 pixels of the game's background
// made by WebAssembly and put into a canvas with putImageData (the bench
// writes the page). Built for wasm32 with no runtime and no library (so no
// headers either): the module exports its memory and Draw.

namespace {
constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
unsigned picture[WIDTH * HEIGHT];
}  // namespace

// Fills the picture with the background, the RGBA bytes 100, 0, 100, 255,
// and returns where it stands in the module's memory.
extern "C" __attribute__((export_name("Draw"))) unsigned* Draw()
{
    for (unsigned& pixel : picture)
        pixel = 0xFF640064u;
    return picture;
}
