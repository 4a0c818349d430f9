// disc.h -- a bootable disc image: disc header, its second part, the
// apploader, the program, the file table and the banner file
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace disc {

// A file table entry: flags and name offset, disc offset, size.
inline constexpr size_t file_entry_size = 12;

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

struct dol_image;
// Whether a section of the program, loaded in whole 32-byte blocks, would
// overwrite the apploader (of apploader_size bytes) or its check block.
bool reaches_apploader(const dol_image &program, uint32_t apploader_size);

// Checks a disc image as make_disc writes it: the header, the apploader
// (its header and code), the program (its header as read_dol checks it,
// and its contents), the file table and the banner file, each part against
// its checksum in the check block. Returns an empty string for a whole
// image; otherwise which part is wrong and how.
std::string check_disc(const uint8_t *image, size_t size);

} // namespace disc
