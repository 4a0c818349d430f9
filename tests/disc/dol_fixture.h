// dol_fixture.h -- small DOL files made in memory for the disc tool's tests
#pragma once
#include "big_endian.h"

#include <cstdint>
#include <vector>

namespace dol_fixture {

struct section {
    int slot; // 0-6 text, 7-17 data
    uint32_t file_offset, address, size;
};

// A DOL file: the header with the given sections, entry and zero-filled
// area, and file_size bytes in all, each section's bytes counting up from
// its slot number.
inline std::vector<uint8_t> make(const std::vector<section> &sections, uint32_t entry, uint32_t file_size,
                                 uint32_t bss_address = 0, uint32_t bss_size = 0)
{
    std::vector<uint8_t> file(file_size, 0);
    for (const section &s : sections) {
        big_endian::put32(file, 0x00 + 4 * s.slot, s.file_offset);
        big_endian::put32(file, 0x48 + 4 * s.slot, s.address);
        big_endian::put32(file, 0x90 + 4 * s.slot, s.size);
        for (uint32_t k = 0; k < s.size && s.file_offset + k < file_size; k++)
            file[s.file_offset + k] = static_cast<uint8_t>(s.slot * 16 + k);
    }
    big_endian::put32(file, 0xD8, bss_address);
    big_endian::put32(file, 0xDC, bss_size);
    big_endian::put32(file, 0xE0, entry);
    return file;
}

// One text and one data section, as the console image has them.
inline std::vector<uint8_t> program()
{
    return make({{0, 0x100, 0x80003100, 0x200}, {7, 0x300, 0x80003300, 0x44}}, 0x80003100, 0x344, 0x80003360, 0x100);
}

} // namespace dol_fixture
