#include "pictures.h"

#include "screen_layout.h"

#include <emscripten.h>
#include <stddef.h>
#include <stdint.h>

namespace pictures {

void unpack()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    constexpr size_t n = tavlo_x * tavlo_y;
    const uint32_t *const lit_boards[] = {tavlored, tavlogreen, tavloblue, tavloyellow};
    for (const uint32_t *lit : lit_boards) {
        // The words as the program's memory holds them, not as the compiler
        // saw them: the stores are made, and the loads read what is there.
        volatile uint32_t *words = const_cast<volatile uint32_t *>(lit);
        for (size_t k = 0; k < n; k++)
            words[k] = words[k] ^ tavlo[k];
    }
}

} // namespace pictures

// The catalogue's picture `k` (screen_layout's order), for the tests: its
// name, its words as the page's memory holds them, and their count; null
// past the last.
struct picture_view {
    const char *name;
    const uint32_t *words;
    uint32_t count;
};
extern "C" EMSCRIPTEN_KEEPALIVE const picture_view *tavlo_picture(int k)
{
    constexpr int count = sizeof screen_layout::forms / sizeof screen_layout::forms[0];
    static picture_view view;
    if (k < 0 || k >= count)
        return nullptr;
    const screen_layout::draw_form &f = screen_layout::forms[k];
    view = {f.name, f.data, static_cast<uint32_t>(f.stored_rows * f.stored_words)};
    return &view;
}
