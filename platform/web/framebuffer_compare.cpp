#include "framebuffer_compare.h"

#include "console_clock.h"
#include "screen_watch.h"

#include <string.h>

#include <vector>

namespace framebuffer_compare {
namespace {

bool every_call = true;
bool text = false;
uint64_t looked_field = UINT64_MAX; // the field of the last look
std::vector<size_t> telling;        // 32-bit word indexes

constexpr size_t row_bytes = 1280;
// Without a trace, the rows compared at a field: one in `spread`, in turn.
constexpr size_t spread = 60;

uint64_t word64(const uint8_t *p, size_t i)
{
    uint64_t w;
    memcpy(&w, p + i * 8, sizeof w);
    return w;
}

uint32_t word32(const uint8_t *p, size_t i)
{
    uint32_t w;
    memcpy(&w, p + i * 4, sizeof w);
    return w;
}

// Whether every `step`-th row from row `first` differs: a row at a time
// with no branch inside, so the common case (nothing drawn) is quick.
bool rows_differ(const uint8_t *block, const uint8_t *seen, size_t bytes, size_t first, size_t step)
{
    constexpr size_t row = row_bytes / 8;
    const size_t n = bytes / 8;
    for (size_t i = first * row; i < n; i += step * row) {
        uint64_t any = 0;
        const size_t end = i + row < n ? i + row : n;
        for (size_t k = i; k < end; k++)
            any |= word64(block, k) ^ word64(seen, k);
        if (any)
            return true;
    }
    return false;
}

bool telling_differs(const uint8_t *block, const uint8_t *seen, size_t bytes)
{
    for (size_t w : telling)
        if (w < bytes / 4 && word32(block, w) != word32(seen, w))
            return true;
    return false;
}

} // namespace

void at_every_call(bool every)
{
    every_call = every;
    // Found now, so that no platform call of the game's takes the time.
    if (!every && telling.empty())
        telling = screen_watch::telling_words();
}

void text_drawn() { text = true; }

bool differs(const uint8_t *block, const uint8_t *seen, size_t bytes)
{
    if (every_call || text) {
        text = false;
        return every_call ? rows_differ(block, seen, bytes, 0, 1) : true;
    }
    const uint64_t field = console::fields_passed();
    if (field == looked_field)
        return false;
    looked_field = field;
    return telling_differs(block, seen, bytes) || rows_differ(block, seen, bytes, field % spread, spread);
}

} // namespace framebuffer_compare
