// disc_layout.h -- where things are on our disc image, and the check block
// it carries to be checked by: shared by the disc tool and the apploader
//
//   0x0000  disc header (0x440 bytes): game and maker code, magic, name,
//           where the program and the file table are
//   0x0440  its second part (0x2000 bytes): memory size, region
//   0x2440  apploader header: date, entry, size, trailer size
//   0x2460  the apploader's code, then its trailer: the check block, which
//           covers every byte of the above, itself, and the parts below
//   then    the program (DOL), the file table, the banner file
#pragma once
#include "big_endian.h"
#include "crc32.h"
#include "dol_layout.h"

#include <stddef.h>
#include <stdint.h>

namespace disc_layout {

constexpr size_t header_size = 0x440, header2_at = 0x440, header2_size = 0x2000;
constexpr size_t game_code_at = 0x000, maker_code_at = 0x004, magic_at = 0x01C, name_at = 0x020, name_size = 0x3E0;
constexpr size_t dol_offset_at = 0x420, fst_offset_at = 0x424, fst_size_at = 0x428, fst_max_at = 0x42C;
constexpr uint32_t dvd_magic = 0xC2339F3D;

// Where the console places the apploader and what it runs first: our
// apploader's entry is the first word of its code.
constexpr uint32_t apploader_address = 0x81200000;
constexpr size_t apploader_at = 0x2440, apploader_code_at = 0x2460;
constexpr size_t apploader_date_at = 0x00, apploader_entry_at = 0x10, apploader_size_at = 0x14,
                 apploader_trailer_at = 0x18, apploader_header_size = 0x20;

// The check block: 32 bytes right after the apploader's code, counted as
// its trailer, so that the console loads it with the apploader. CRC-32s of
// the parts of the disc, each over the bytes as the disc holds them.
constexpr size_t check_size = 32;
constexpr uint32_t check_magic = 0x54564B31; // "TVK1"
constexpr size_t check_magic_at = 0x00;
constexpr size_t header_crc_at = 0x04;     // bytes 0 to headers_size: see below
constexpr size_t apploader_crc_at = 0x08;  // the apploader's code and the check block: see apploader_crc
constexpr size_t dol_header_crc_at = 0x0C; // the DOL file's 256-byte header
constexpr size_t program_crc_at = 0x10;    // the program: see program_crc
constexpr size_t program_size_at = 0x14;   // the DOL file's size
constexpr size_t file_table_crc_at = 0x18;
constexpr size_t banner_crc_at = 0x1C;

// The header's checksum covers every byte before the apploader's code: the
// disc header, its second part and the apploader's header.
constexpr size_t headers_size = apploader_code_at;

// The apploader's checksum: its code, then the check block as it is but
// with this checksum's own word as zero, so that it covers every other word
// of the check block too.
inline uint32_t apploader_crc(const uint8_t *code, size_t code_size, const uint8_t *check)
{
    const uint8_t zero[4] = {0, 0, 0, 0};
    uint32_t crc = crc32::update(0, code, code_size);
    crc = crc32::update(crc, check, apploader_crc_at);
    crc = crc32::update(crc, zero, sizeof zero);
    return crc32::update(crc, check + apploader_crc_at + 4, check_size - apploader_crc_at - 4);
}

// The program's checksum: its 256-byte header, then each non-empty
// section's bytes in header order. The disc tool takes them from the DOL
// file, the apploader from memory once they are loaded, so it covers where
// they go as well as what they hold. section_bytes(k) points at section k.
template <typename SectionBytes> uint32_t program_crc(const uint8_t *dol_header, SectionBytes section_bytes)
{
    uint32_t crc = crc32::update(0, dol_header, dol_layout::header_size);
    for (int k = 0; k < dol_layout::all_sections; k++)
        if (const uint32_t size = big_endian::be32(dol_header + dol_layout::sizes_at + 4 * k))
            crc = crc32::update(crc, section_bytes(k), size);
    return crc;
}

} // namespace disc_layout
