// banner.h -- the disc's banner file (opening.bnr): picture and texts that
// the console's menu and emulators' game lists show
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace disc {

inline constexpr int banner_width = 96, banner_height = 32;
inline constexpr size_t banner_file_size = 0x1960;

struct banner_texts {
    std::string short_name;  // up to 31 characters
    std::string short_maker; // up to 31
    std::string long_name;   // up to 63
    std::string long_maker;  // up to 63
    std::string description; // up to 127
};

// The banner file of a one-language disc ("BNR1"): the picture, 96 x 32
// pixels as 8-bit RGBA row after row, in the console's RGB5A3 texture
// format, then the five texts in ASCII. Returns an empty string and fills
// file, or says what does not fit.
std::string make_banner(const std::vector<uint8_t> &rgba, const banner_texts &texts, std::vector<uint8_t> &file);

// One pixel in RGB5A3: opaque ones as 1RRRRRGGGGGBBBBB, the others as
// 0AAARRRRGGGGBBBB.
uint16_t rgb5a3(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

} // namespace disc
