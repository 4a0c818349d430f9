// crc32.h -- the CRC-32 of zip files and PNG chunks (reflected, polynomial
// 0xEDB88320), for the disc tool and the apploader alike: freestanding, the
// table made by the compiler
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace crc32 {

struct table_type {
    uint32_t entry[256];
};

constexpr table_type make_table()
{
    table_type t{};
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t.entry[n] = c;
    }
    return t;
}

inline constexpr table_type table = make_table();

// Continues a CRC over more bytes: start with 0, pass the last result on.
inline uint32_t update(uint32_t crc, const uint8_t *bytes, size_t size)
{
    uint32_t c = ~crc;
    for (size_t k = 0; k < size; k++)
        c = table.entry[(c ^ bytes[k]) & 0xFF] ^ (c >> 8);
    return ~c;
}

} // namespace crc32
