// field_rate.h -- how many video fields a second each TV format shows
//
// NTSC and MPAL show 60000 fields every 1001 s (59.94 a second: the video
// interface's field of 675675 ticks of its 40.5 MHz timebase), PAL 50 a
// second. Times of fields are kept exact as whole ticks from field 0, in
// whatever tick a target counts.
#pragma once
#include <stdint.h>

namespace field_rate {

// `fields` fields every `seconds` seconds.
struct rate {
    int64_t fields, seconds;
};

inline constexpr rate ntsc{60000, 1001}; // NTSC and MPAL
inline constexpr rate pal{50, 1};

// By TV format as VIDEO_GetCurrentTvMode numbers them (0 NTSC, 1 PAL,
// 2 MPAL); any other format runs at the NTSC rate.
constexpr rate of_format(uint32_t format) { return format == 1 ? pal : ntsc; }
constexpr rate of(bool pal_timing) { return pal_timing ? pal : ntsc; }

// The start of field k, floor(k * seconds * ticks_per_second / fields), in
// ticks of ticks_per_second; exact for any k whose result fits, as whole
// periods of `fields` fields and the rest keep the products small.
constexpr int64_t boundary(const rate &r, int64_t k, int64_t ticks_per_second)
{
    const int64_t whole = k / r.fields, rest = k % r.fields;
    return whole * r.seconds * ticks_per_second + rest * r.seconds * ticks_per_second / r.fields;
}

// One field's length in ticks, rounded down.
constexpr int64_t period(const rate &r, int64_t ticks_per_second) { return boundary(r, 1, ticks_per_second); }

} // namespace field_rate
