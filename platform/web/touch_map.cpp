// touch_map.cpp -- which button a touch or click on the picture presses
//
// A pad presses its button where its lit picture differs from the unlit
// board; the message line presses A. The page asks with framebuffer
// coordinates: pixel column and row.
#include "pad.h"
#include "pictures.h"
#include "screen_layout.h"

#include <emscripten.h>
#include <stdint.h>

namespace {

struct pad_picture {
    const char *picture;
    uint16_t button;
};
constexpr pad_picture pads[] = {
    {"tavlored", PAD_BUTTON_Y}, {"tavlogreen", PAD_BUTTON_X}, {"tavloblue", PAD_BUTTON_B}, {"tavloyellow", PAD_BUTTON_A}};

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE uint32_t tavlo_control_at(int x, int row)
{
    using namespace screen_layout;
    const int word = x / 2;
    pictures::unpack();
    if (x < 0 || row < 0)
        return 0;
    if (covered(message).contains(word, row))
        return PAD_BUTTON_A;
    const draw_form &unlit = *form("tavlo");
    const int r = row - unlit.first_row(), w = word - board.x;
    if (!covered(board).contains(word, row) || r >= unlit.rows || w >= unlit.words)
        return 0;
    for (const pad_picture &p : pads)
        if (form(p.picture)->word(r, w) != unlit.word(r, w))
            return p.button;
    return 0;
}
