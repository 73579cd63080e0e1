// Writes PNG files for the build's tools and test instruments through
// libpng: 8-bit RGB pictures (what a tool drew, a grab of a window) and
// 16-colour palette pictures (the icons), compressed at zlib's best. The
// files carry no time, so the same picture gives the same bytes.
#pragma once
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <png.h>
#include <string>
#include <vector>

// Writes `rows` (height rows of packed pixel bytes) with the header given;
// `palette` (RGB triples) only for a palette picture. False when the file
// cannot be written whole.
inline bool WritePngRows(const std::string& path, int width, int height, int bit_depth, int colour_type,
                         const std::vector<std::vector<uint8_t>>& rows, const std::string& palette = "")
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_const_bytep> pointers;
    for (const std::vector<uint8_t>& row : rows)
        pointers.push_back(row.data());
    volatile bool written = false;  // set after the setjmp below
    // libpng reports a failure by a jump back here.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bit_depth, colour_type, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (colour_type == PNG_COLOR_TYPE_PALETTE) {
            std::vector<png_color> colours;
            for (size_t at = 0; at + 2 < palette.size(); at += 3)
                colours.push_back({png_byte(palette[at]), png_byte(palette[at + 1]), png_byte(palette[at + 2])});
            png_set_PLTE(png, info, colours.data(), int(colours.size()));
            // Indexed pictures pack best unfiltered.
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        }
        png_set_rows(png, info, const_cast<png_bytepp>(pointers.data()));
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        written = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    bool closed = std::fclose(file) == 0;
    return written && closed;
}

// rgb holds width * height pixels of three bytes, row by row from the top.
inline bool WritePngFile(const std::string& path, int width, int height, const std::string& rgb)
{
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; y++) {
        const char* row = rgb.data() + size_t(y) * 3 * size_t(width);
        rows[size_t(y)].assign(row, row + 3 * size_t(width));
    }
    return WritePngRows(path, width, height, 8, PNG_COLOR_TYPE_RGB, rows);
}

// A picture of palette indices 0-15, row by row from the top, with the 16
// RGB colours of `palette` (48 bytes): 4 bits a pixel, lossless.
inline bool WritePalettePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& indices,
                                const std::string& palette)
{
    std::vector<std::vector<uint8_t>> rows(size_t(height), std::vector<uint8_t>((size_t(width) + 1) / 2, 0));
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint8_t index = indices[size_t(y) * size_t(width) + size_t(x)] & 0x0F;
            rows[size_t(y)][size_t(x) / 2] |= uint8_t(x % 2 == 0 ? index << 4 : index);
        }
    return WritePngRows(path, width, height, 4, PNG_COLOR_TYPE_PALETTE, rows, palette);
}
