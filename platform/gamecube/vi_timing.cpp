// vi_timing.cpp -- 480i at 525 lines and 59.94 Hz, 528i at 625 lines and 50 Hz
//
// Samples at 13.5 MHz (the interface runs at 27 MHz and counts in samples):
// a 525-line line is 858 samples, a 625-line line 864. The picture is 640
// samples wide, centred in the 720-sample active line. Each field is
// 3 x equalisation + pre-blanking + 2 x active lines + post-blanking half
// lines: 525 (NTSC, MPAL) or 625 (PAL); the even field starts its picture
// one half line later.
#include "vi_timing.h"

#include "field_rate.h"
#include "hardware.h"

namespace vi {
namespace {

constexpr uint16_t vtr(uint32_t active_lines, uint32_t equalisation) { return uint16_t(active_lines << 4 | equalisation); }
constexpr uint32_t htr0(uint32_t burst_start, uint32_t burst_end, uint32_t half_line)
{
    return burst_start << 24 | burst_end << 16 | half_line;
}
constexpr uint32_t htr1(uint32_t blank_start, uint32_t blank_end, uint32_t sync) { return blank_start << 17 | blank_end << 7 | sync; }
constexpr uint32_t vt(uint32_t pre, uint32_t post) { return post << 16 | pre; }
// Colour burst blanked from `start` to `end` half lines of two fields.
constexpr uint32_t bb(uint32_t start_a, uint32_t end_a, uint32_t start_b, uint32_t end_b)
{
    return end_b << 21 | start_b << 16 | end_a << 5 | start_a;
}
constexpr uint64_t field_ticks(const field_rate::rate &r)
{
    return static_cast<uint64_t>(field_rate::period(r, static_cast<int64_t>(hw::timebase_hz)));
}

// NTSC: 240 active lines per field from line 22; sync 4.7 us (64 samples),
// burst 5.3 us after sync for 9 cycles; picture from sample 162 after sync.
constexpr timing ntsc = {
    vtr(240, 6), htr0(71, 105, 429), htr1(373, 162, 64), vt(24, 3), vt(25, 2),
    bb(12, 520, 12, 520), bb(13, 519, 13, 519), field_ticks(field_rate::ntsc),
};
// PAL 528 lines: 264 per field, 23 lines below the top of the 574-line
// picture; burst 5.6 us after sync for 10 cycles; picture from sample 172.
constexpr timing pal = {
    vtr(264, 5), htr0(75, 106, 432), htr1(380, 172, 64), vt(58, 24), vt(59, 23),
    bb(12, 620, 12, 620), bb(13, 619, 13, 619), field_ticks(field_rate::pal),
};
// MPAL: the NTSC line and field structure; burst 5.8 us after sync.
constexpr timing mpal = {
    vtr(240, 6), htr0(78, 112, 429), htr1(373, 162, 64), vt(24, 3), vt(25, 2),
    bb(12, 520, 12, 520), bb(13, 519, 13, 519), field_ticks(field_rate::ntsc),
};

static_assert(3 * 6 + 24 + 2 * 240 + 3 == 525 && 3 * 6 + 25 + 2 * 240 + 2 == 525);
static_assert(3 * 5 + 58 + 2 * 264 + 24 == 625 && 3 * 5 + 59 + 2 * 264 + 23 == 625);
static_assert(373 + 429 - 162 == 640 && 380 + 432 - 172 == 640);

} // namespace

const timing &timing_of(uint32_t format)
{
    switch (format) {
    case format_pal:
        return pal;
    case format_mpal:
        return mpal;
    default:
        return ntsc;
    }
}

} // namespace vi
