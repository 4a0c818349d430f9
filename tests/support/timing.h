// timing.h -- the simulated console's field clock, for deriving expected times
#pragma once
#include <stdint.h>

namespace timing {

// Field boundary k, rounded down to the µs: 1001/60000 s = 1001000/60 µs
// apart (59.94 Hz), or 20000 µs for PAL.
constexpr int64_t field(int64_t k, bool pal = false) { return pal ? k * 20000 : k * 1001000 / 60; }

// The first boundary strictly after t: where a vertical-blank wait begun at t ends.
constexpr int64_t vsync_after(int64_t t, bool pal = false)
{
    int64_t k = pal ? t / 20000 : t * 60 / 1001000;
    while (field(k, pal) <= t)
        k++;
    return field(k, pal);
}

// The last boundary at or before t: the sample a scan at t takes.
constexpr int64_t sample_at(int64_t t, bool pal = false)
{
    int64_t k = pal ? t / 20000 : t * 60 / 1001000 + 1;
    while (field(k, pal) > t)
        k--;
    return field(k, pal);
}

// Start-up waits for one field from time 0; the attract mode's first frame
// begins there.
constexpr int64_t first_frame(bool pal = false) { return vsync_after(0, pal); }

// Start of attract frame n (0-based) while the pace stays at its slowest:
// each frame is 20 polls of 25000 µs, then a wait for the next field.
constexpr int64_t attract_frame(int n, bool pal = false)
{
    int64_t t = first_frame(pal);
    for (int f = 0; f < n; f++)
        t = vsync_after(t + 20 * 25000, pal);
    return t;
}

} // namespace timing
