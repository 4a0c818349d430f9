// banner.cpp -- the banner file: magic, picture in 4 x 4 tiles, texts
#include "banner.h"

#include "big_endian.h"

#include <cstring>

namespace disc {

using big_endian::put16;

namespace {

// The picture takes 96 x 32 pixels of 2 bytes, 0x1800 bytes, so it runs from here to 0x1820, where
// the first text field starts.
constexpr size_t picture_at = 0x20;
constexpr int tile = 4;

struct text_field {
    const std::string banner_texts::*text;
    const char *name;
    size_t at, size;
};

// The fields adjoin and the last one ends at 0x18E0 + 0x80 = 0x1960, which is banner_file_size.
// Changing one size means moving the fields after it.
constexpr text_field fields[] = {
    {&banner_texts::short_name, "short name", 0x1820, 0x20},
    {&banner_texts::short_maker, "short maker", 0x1840, 0x20},
    {&banner_texts::long_name, "long name", 0x1860, 0x40},
    {&banner_texts::long_maker, "long maker", 0x18A0, 0x40},
    {&banner_texts::description, "description", 0x18E0, 0x80},
};

// An 8-bit channel scaled to 'bits' bits, rounded to the nearest step.
unsigned channel(uint8_t v, int bits)
{
    const unsigned top = (1u << bits) - 1;
    // Adding 127, half of 255, before dividing does the rounding: for 5 bits, 128 gives (128 * 31
    // + 127) / 255 = 16, and 255 gives exactly 31.
    return (v * top + 127) / 255;
}

} // namespace

uint16_t rgb5a3(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Full opacity is the one case with 5-bit colours. An alpha of 254 already takes the other
    // form, with alpha 7 of 7 and 4-bit colours.
    if (a == 255)
        return static_cast<uint16_t>(0x8000 | channel(r, 5) << 10 | channel(g, 5) << 5 | channel(b, 5));
    return static_cast<uint16_t>(channel(a, 3) << 12 | channel(r, 4) << 8 | channel(g, 4) << 4 | channel(b, 4));
}

std::string make_banner(const std::vector<uint8_t> &rgba, const banner_texts &texts, std::vector<uint8_t> &file)
{
    if (rgba.size() != size_t(banner_width) * banner_height * 4)
        return "the banner picture is not 96 x 32 pixels";
    std::vector<uint8_t> out(banner_file_size, 0);
    std::memcpy(out.data(), "BNR1", 4);
    // Tiles of 4 x 4 pixels, left to right and top to bottom, each tile's
    // pixels row after row.
    size_t at = picture_at;
    for (int ty = 0; ty < banner_height; ty += tile)
        for (int tx = 0; tx < banner_width; tx += tile)
            for (int y = ty; y < ty + tile; y++)
                for (int x = tx; x < tx + tile; x++) {
                    const uint8_t *p = &rgba[(size_t(y) * banner_width + x) * 4];
                    put16(out, at, rgb5a3(p[0], p[1], p[2], p[3]));
                    at += 2;
                }
    for (const text_field &f : fields) {
        const std::string &text = texts.*f.text;
        // A text must leave at least one byte of its field, which stays zero from the initial fill
        // and ends the string. A 0x20-byte field so takes 31 characters.
        if (text.size() >= f.size)
            return std::string("the banner's ") + f.name + " is longer than " + std::to_string(f.size - 1) +
                   " characters";
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
                return std::string("the banner's ") + f.name + " has a character outside printable ASCII";
        std::memcpy(&out[f.at], text.data(), text.size());
    }
    // The caller's vector is replaced after the last check, so a failure leaves it as it was.
    file = std::move(out);
    return "";
}

} // namespace disc
