// big_endian.h -- big-endian words in byte buffers, as the console's files
// and disc hold them. Reading needs no library (the apploader reads them
// too); writing is the host tools'.
#pragma once
#include <stddef.h>
#include <stdint.h>
#if __STDC_HOSTED__
#include <vector>
#endif

namespace big_endian {

// Callers check that the bytes read lie inside their buffer.
inline uint16_t be16(const uint8_t *p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t be32(const uint8_t *p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

#if __STDC_HOSTED__
// Writes are checked against the buffer's size.
inline void put16(std::vector<uint8_t> &b, size_t at, uint16_t v)
{
    b.at(at) = static_cast<uint8_t>(v >> 8);
    b.at(at + 1) = static_cast<uint8_t>(v);
}

inline void put32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; k++)
        b.at(at + k) = static_cast<uint8_t>(v >> (24 - 8 * k));
}

#endif

} // namespace big_endian
