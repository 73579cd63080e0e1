// A zlib stream of one deflate block with the fixed Huffman codes, for the
// build tools' PNG files: greedy LZ77 matching against the previous byte,
// the previous row and the last place the same three bytes were seen. That
// is what a picture of blocks of few colours (the icons) needs to shrink to
// a few hundred bytes, and it keeps the writer to the standard library.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PngBitWriter {
    std::string out;
    uint32_t buffer = 0;
    int count = 0;

    // `length` bits of `value`, least significant first.
    void Put(uint32_t value, int length)
    {
        buffer |= value << count;
        count += length;
        while (count >= 8) {
            out += char(buffer & 0xFF);
            buffer >>= 8;
            count -= 8;
        }
    }

    // A Huffman code goes most significant bit first.
    void PutCode(uint32_t code, int length)
    {
        uint32_t reversed = 0;
        for (int i = 0; i < length; i++)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Put(reversed, length);
    }

    void PutSymbol(int symbol)
    {
        if (symbol < 144)
            PutCode(uint32_t(0x30 + symbol), 8);
        else if (symbol < 256)
            PutCode(uint32_t(0x190 + symbol - 144), 9);
        else if (symbol < 280)
            PutCode(uint32_t(symbol - 256), 7);
        else
            PutCode(uint32_t(0xC0 + symbol - 280), 8);
    }

    void Finish()
    {
        if (count > 0)
            out += char(buffer & 0xFF);
        buffer = 0;
        count = 0;
    }
};

inline void PngPutMatch(PngBitWriter& bits, int length, int distance)
{
    static const int LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int DISTANCE_BASE[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                          33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                          1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int code = 28;
    while (LENGTH_BASE[code] > length)
        code--;
    bits.PutSymbol(257 + code);
    bits.Put(uint32_t(length - LENGTH_BASE[code]), LENGTH_EXTRA[code]);
    code = 29;
    while (DISTANCE_BASE[code] > distance)
        code--;
    bits.PutCode(uint32_t(code), 5);
    bits.Put(uint32_t(distance - DISTANCE_BASE[code]), code < 4 ? 0 : code / 2 - 1);
}

// `row_bytes`: the length of one filtered row, the distance at which a
// picture repeats itself most.
inline std::string PngDeflateZlib(const std::string& raw, size_t row_bytes)
{
    constexpr size_t WINDOW = 32768, LONGEST = 258, HASH_SIZE = 4096;
    PngBitWriter bits;
    bits.out = "\x78\x01";
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // fixed Huffman codes
    std::vector<size_t> last_seen(HASH_SIZE, SIZE_MAX);
    auto hash = [&raw](size_t at) {
        return (size_t(uint8_t(raw[at])) * 506832829u ^ size_t(uint8_t(raw[at + 1])) * 2654435761u ^
                size_t(uint8_t(raw[at + 2]))) %
            HASH_SIZE;
    };
    auto match_length = [&raw](size_t at, size_t from) {
        size_t length = 0;
        while (length < LONGEST && at + length < raw.size() && raw[from + length] == raw[at + length])
            length++;
        return length;
    };
    size_t at = 0;
    while (at < raw.size()) {
        size_t best_length = 0, best_distance = 0;
        if (at + 3 <= raw.size()) {
            size_t candidates[3] = {1, row_bytes, SIZE_MAX};
            size_t seen = last_seen[hash(at)];
            if (seen != SIZE_MAX)
                candidates[2] = at - seen;
            for (size_t distance : candidates)
                if (distance >= 1 && distance <= at && distance <= WINDOW) {
                    size_t length = match_length(at, at - distance);
                    if (length > best_length) {
                        best_length = length;
                        best_distance = distance;
                    }
                }
        }
        size_t step = best_length >= 3 ? best_length : 1;
        if (best_length >= 3)
            PngPutMatch(bits, int(best_length), int(best_distance));
        else
            bits.PutSymbol(uint8_t(raw[at]));
        for (size_t i = at; i < at + step && i + 3 <= raw.size(); i++)
            last_seen[hash(i)] = i;
        at += step;
    }
    bits.PutSymbol(256);
    bits.Finish();
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    uint32_t adler = (b << 16) | a;
    for (int shift = 24; shift >= 0; shift -= 8)
        bits.out += char((adler >> shift) & 0xFF);
    return bits.out;
}
