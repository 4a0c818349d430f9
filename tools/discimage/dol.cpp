// dol.cpp -- reading a DOL file's header and checking its sections
#include "dol.h"

#include "big_endian.h"
#include "dol_layout.h"

#include <algorithm>
#include <cstdio>

namespace disc {

namespace {

using big_endian::be32;
using namespace dol_layout;

std::string hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(v));
    return text;
}

// Text slots come first in the header and data slots follow, each kind numbered from 0: slot
// text_sections is "data section 0".
std::string name_of(int k)
{
    return k < text_sections ? "text section " + std::to_string(k)
                             : "data section " + std::to_string(k - text_sections);
}

// Whether [address, address + size) lies in main memory from 'from' on.
bool in_memory(uint64_t address, uint64_t size, uint32_t from)
{
    // The parameters are 64 bits wide so that the sum cannot wrap: in 32 bits, 0xFFFFFFF0 + 0x20
    // would give 0x10 and pass. A range may end exactly at memory_end.
    return address >= from && address + size <= memory_end;
}

} // namespace

std::string read_dol(const uint8_t *bytes, size_t size, dol_image &image)
{
    // The header fields below are read without further checks, so this has to come first.
    if (size < header_size)
        return "shorter than a DOL header (" + std::to_string(size) + " bytes, not " +
               std::to_string(header_size) + ")";
    // The limit is 0x1800000 bytes, which also lets the size fit file_size without loss.
    if (size > memory_end - memory_start)
        return "larger than the console's memory";
    dol_image read;
    read.file_size = static_cast<uint32_t>(size);
    for (int k = 0; k < all_sections; k++) {
        const dol_section s{be32(bytes + offsets_at + 4 * k), be32(bytes + addresses_at + 4 * k),
                            be32(bytes + sizes_at + 4 * k), k < text_sections};
        // Unused slots are skipped before any check, so their offset and address may hold
        // anything.
        if (s.size == 0)
            continue;
        const std::string name = name_of(k);
        // A section may not start within the header, and the sum is taken in 64 bits so that a
        // large offset cannot wrap back into the file.
        if (s.file_offset < header_size || uint64_t(s.file_offset) + s.size > size)
            return name + " (" + std::to_string(s.size) + " bytes at file offset " + hex(s.file_offset) +
                   ") is not inside the file";
        if (!in_memory(s.address, s.size, program_start))
            return name + " (" + hex(s.address) + ", " + std::to_string(s.size) +
                   " bytes) is not in main memory from " + hex(program_start) + " on";
        if (s.file_offset % 4)
            return name + " is at file offset " + hex(s.file_offset) + ", not on a 4-byte boundary";
        if (s.address % 32)
            return name + " starts at " + hex(s.address) + ", not on a 32-byte boundary";
        // Compares with the sections accepted so far, so each pair is tested once. Touching is
        // allowed: 0x100 bytes at 0x80003100 and a section at 0x80003200 do not overlap. The
        // 32-bit sums cannot wrap, since in_memory has bounded both sections.
        for (const dol_section &other : read.sections)
            if (s.address < other.address + other.size && other.address < s.address + s.size)
                return name + " overlaps another section";
        read.sections.push_back(s);
    }
    if (read.sections.empty())
        return "no sections";
    read.bss_address = be32(bytes + bss_address_at);
    read.bss_size = be32(bytes + bss_size_at);
    read.entry = be32(bytes + entry_at);
    // With a size of zero the address is not looked at.
    if (read.bss_size && !in_memory(read.bss_address, read.bss_size, program_start))
        return "the zero-filled area (" + hex(read.bss_address) + ", " + std::to_string(read.bss_size) +
               " bytes) is not in main memory";
    // The end is excluded: for 0x40 bytes at 0x80003100, 0x8000313C is inside and 0x80003140 is
    // not. Testing >= first keeps the subtraction from wrapping.
    const bool entry_in_text = std::any_of(read.sections.begin(), read.sections.end(), [&](const dol_section &s) {
        return s.text && read.entry >= s.address && read.entry - s.address < s.size;
    });
    if (!entry_in_text)
        return "the entry point " + hex(read.entry) + " is in no text section";
    // The result is built in a local and handed over here, so a rejected file leaves the caller's
    // image alone.
    image = read;
    return "";
}

} // namespace disc
