// lit_board.cpp -- a lit board: the unlit board's words with the lit pad's region taken over
#include "board.h"

#include <stdexcept>
#include <string>

namespace artwork {

picture lit_board(const picture& unlit, const pad& lit)
{
    const picture drawn = draw_board(lit.picture, &lit);
    picture board = unlit;
    board.name = lit.picture;
    const pixel_box& r = lit.region;
    for (int y = 0; y < board.rows; ++y)
        for (int x = 0; x < board.words_per_row; ++x) {
            if (drawn.at(x, y) == unlit.at(x, y))
                continue;
            // Both pixels of a word must lie in the region, as they share its chroma.
            const bool inside = y >= r.top && y <= r.bottom && 2 * x >= r.left && 2 * x + 1 <= r.right;
            if (!inside)
                throw std::runtime_error(std::string(lit.picture) + ": the lit pad changes pixels " +
                                         std::to_string(2 * x) + "-" + std::to_string(2 * x + 1) + " of row " +
                                         std::to_string(y) + ", outside its region");
            board.at(x, y) = drawn.at(x, y);
        }
    return board;
}

} // namespace artwork
