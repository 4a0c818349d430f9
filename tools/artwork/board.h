// board.h -- the game board: the drum with its four pads and the centre disc
#pragma once
#include "pads.h"
#include "picture.h"

namespace artwork {

// Board pictures are 384 x 338 pixels; the last two rows are never shown.
inline constexpr int board_width = 384, board_height = 338, board_rows_shown = 336;

// The drum and its pads, with no pad lit or with the one pad lit, painted
// in board pixels on whatever cr draws on; only the drum's shape is touched.
void paint_board(cairo_t* cr, const pad* lit);

// The whole board drawn afresh, with no pad lit or with the one pad lit.
picture draw_board(const char* name, const pad* lit);

// The unlit board with only the lit pad's region taken from a drawing of
// the board with that pad lit; fails if that drawing strays from the region.
picture lit_board(const picture& unlit, const pad& lit);

} // namespace artwork
