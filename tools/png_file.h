// Writes PNG files for the build tools: 8-bit RGB pictures, to show what
// they made, with the picture data in stored (uncompressed) deflate blocks;
// and 16-colour palette pictures (the icons), compressed. Both keep the
// writer to the standard library.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "png_deflate.h"

inline uint32_t PngCrc32(const std::string& bytes)
{
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes)
        crc = table[(crc ^ c) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline void PngPutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

inline void PngPutChunk(std::string& out, const char* type, const std::string& data)
{
    PngPutBigEndian(out, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    PngPutBigEndian(out, PngCrc32(body));
}

// A zlib stream of stored deflate blocks, at most 65535 bytes each.
inline std::string PngStoredZlib(const std::string& raw)
{
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
        out += char(at + length == raw.size() ? 1 : 0);  // last block?
        out += char(length & 0xFF);
        out += char(length >> 8);
        out += char(~length & 0xFF);
        out += char((~length >> 8) & 0xFF);
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PngPutBigEndian(out, (b << 16) | a);
    return out;
}

// rgb holds width * height pixels of three bytes, row by row from the top.
inline bool WritePngFile(const std::string& path, int width, int height, const std::string& rgb)
{
    std::string header;
    PngPutBigEndian(header, uint32_t(width));
    PngPutBigEndian(header, uint32_t(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    std::string raw;
    raw.reserve(size_t(height) * (1 + 3 * size_t(width)));
    for (int y = 0; y < height; y++) {
        raw += '\0';  // filter type none
        raw.append(rgb, size_t(y) * 3 * width, size_t(3) * width);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    PngPutChunk(png, "IHDR", header);
    PngPutChunk(png, "IDAT", PngStoredZlib(raw));
    PngPutChunk(png, "IEND", "");
    std::ofstream file(path, std::ios::binary);
    file << png;
    return bool(file);
}

// A picture of palette indices 0-15, row by row from the top, with the 16
// RGB colours of `palette` (48 bytes): 4 bits a pixel, lossless.
inline bool WritePalettePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& indices,
                                const std::string& palette)
{
    std::string header;
    PngPutBigEndian(header, uint32_t(width));
    PngPutBigEndian(header, uint32_t(height));
    header += std::string("\x04\x03\x00\x00\x00", 5);  // 4-bit palette, no interlace
    size_t row_bytes = 1 + (size_t(width) + 1) / 2;
    std::string raw;
    raw.reserve(size_t(height) * row_bytes);
    for (int y = 0; y < height; y++) {
        raw += '\0';  // filter type none
        for (int x = 0; x < width; x += 2) {
            uint8_t left = indices[size_t(y) * size_t(width) + size_t(x)] & 0x0F;
            uint8_t right = x + 1 < width ? indices[size_t(y) * size_t(width) + size_t(x) + 1] & 0x0F : 0;
            raw += char(left << 4 | right);
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    PngPutChunk(png, "IHDR", header);
    PngPutChunk(png, "PLTE", palette);
    PngPutChunk(png, "IDAT", PngDeflateZlib(raw, row_bytes));
    PngPutChunk(png, "IEND", "");
    std::ofstream file(path, std::ios::binary);
    file << png;
    return bool(file);
}
