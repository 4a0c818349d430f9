// disc.h -- a bootable disc image: disc header, its second part, the
// apploader, the program, the file table and the banner file
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace disc {

// Where the console places the apploader and what it runs first: our
// apploader's entry is the first word of its code.
inline constexpr uint32_t apploader_address = 0x81200000;
// The apploader's header on the disc, its code right after.
inline constexpr uint32_t apploader_at = 0x2440, apploader_code_at = 0x2460;
inline constexpr uint32_t dvd_magic = 0xC2339F3D;

struct identity {
    std::string game_code;  // 4 characters: console, two for the game, region
    std::string maker_code; // 2 characters
    std::string name;       // the game's name in the disc header
    std::string apploader_date; // "YYYY/MM/DD"
    uint32_t region = 1;    // 0 Japan, 1 America, 2 Europe
};

// The image as a byte array, or an empty string's opposite: what is wrong
// with an input. The program's header is checked as read_dol checks it,
// and its sections must stay clear of the apploader's memory.
std::string make_disc(const identity &id, const std::vector<uint8_t> &dol, const std::vector<uint8_t> &apploader,
                      const std::vector<uint8_t> &banner, std::vector<uint8_t> &image);

} // namespace disc
