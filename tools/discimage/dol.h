// dol.h -- reading a console program file (DOL) and checking it loads
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace disc {

// Where the console's main memory starts and ends in its cached view, and
// where programs may begin: below lie the exception vectors and the
// system's own globals.
inline constexpr uint32_t memory_start = 0x80000000, memory_end = 0x81800000;
inline constexpr uint32_t program_start = 0x80003100;

struct dol_section {
    uint32_t file_offset, address, size;
    bool text;
};

struct dol_image {
    std::vector<dol_section> sections; // the non-empty ones, in header order
    uint32_t bss_address = 0, bss_size = 0, entry = 0;
    uint32_t file_size = 0;
};

// Reads the header of a DOL file and checks that the program can be loaded
// by a disc read per section: every section lies inside the file and in
// main memory from program_start on, starts on a 32-byte boundary in memory
// and a 4-byte one in the file (the disc drive writes memory in 32-byte
// blocks and reads the disc from 4-byte offsets), overlaps no other section,
// and the entry point lies in a text section. Returns an empty string and
// fills image when it does; otherwise what is wrong.
std::string read_dol(const uint8_t *bytes, size_t size, dol_image &image);

} // namespace disc
