// dol_layout.h -- the DOL file's 256-byte header
//
// The file offsets of 7 text and 11 data sections, then their load
// addresses, then their sizes (a word per section slot, text first), the
// address and size of the zero-filled area and the entry point: all
// big-endian 32-bit words. The sections' contents follow the header.
#pragma once
#include <stddef.h>

namespace dol_layout {

constexpr int text_sections = 7, data_sections = 11, all_sections = text_sections + data_sections;
constexpr size_t header_size = 0x100;
constexpr size_t offsets_at = 0x00, addresses_at = 0x48, sizes_at = 0x90;
constexpr size_t bss_address_at = 0xD8, bss_size_at = 0xDC, entry_at = 0xE0;

} // namespace dol_layout
