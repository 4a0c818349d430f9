// vi_timing.h -- video interface timing of the three interlaced formats
#pragma once
#include <stdint.h>

namespace vi {

// Register values, in the layout of the interface's registers.
struct timing {
    uint16_t vtr;  // active lines per field << 4 | equalisation half lines
    uint32_t htr0; // colour burst start << 24 | burst end << 16 | half-line width
    uint32_t htr1; // blanking start << 17 | blanking end << 7 | sync width
    uint32_t vto;  // odd field: post-blanking << 16 | pre-blanking, half lines
    uint32_t vte;  // even field, the same
    uint32_t bboi; // colour burst blanking, fields 1 and 3
    uint32_t bbei; // colour burst blanking, fields 2 and 4
    uint64_t field_ticks; // one field on the timebase
};

// Format numbers as the display configuration register holds them.
enum : uint32_t { format_ntsc = 0, format_pal = 1, format_mpal = 2 };

// 640 x 480 for NTSC and MPAL, 640 x 528 for PAL; other formats get NTSC.
const timing &timing_of(uint32_t format);

} // namespace vi
