// picture_presenter.h -- what a PC-side screen shows: the console's
// pictures without the text console's lines over them, or the framebuffer
//
// The text console draws into the framebuffer over the pictures, and its
// scrolling moves them. Without the text the presenter shows a framebuffer
// of its own: black, with each screen area's picture at its place as its
// draw form draws it, the picture being the one the area shows as the
// console model's screen watch tells them apart (screen_areas.h), read
// from the framebuffer when it may have changed: a driver's look at a field
// can come before the watch's next look at a platform call (the page's,
// without a trace, looks once a field). An area that shows "other" (text over its
// picture, or the picture scrolled) keeps the picture it last showed
// whole: the game drew nothing else there. One that never showed one, or
// shows "black", is black. With the text it is the framebuffer itself.
// Nothing of the console's own framebuffer changes either way.
#pragma once
#include "screen_areas.h"

#include <stdint.h>

#include <string>
#include <vector>

namespace screen_layout {
struct draw_form;
}

class picture_presenter {
public:
    explicit picture_presenter(int rows);

    // The words to show for `framebuffer` (320 words a row, rows() rows):
    // with the text, the framebuffer; else the presenter's own, where each
    // area shows its picture, looked at again if `look` (the framebuffer
    // may have changed since the last call), and `caption` (if any) stands
    // on the message line's right.
    const uint32_t *present(const uint32_t *framebuffer, bool with_text, bool look, const std::string &caption = {});
    // True once after the presenter's own words changed.
    bool take_changed();

    int rows() const { return rows_; }

    // Where a caption goes: the framebuffer's pixel column and row of its
    // first cell (8 x 16 cells, white on black), right of the message line.
    static constexpr int caption_x = 448, caption_row = 432;
    static constexpr int caption_cells = (640 - caption_x) / 8;

private:
    void draw_area(int area, const screen_layout::draw_form *form);
    void draw_caption(const std::string &text);

    int rows_;
    std::vector<uint32_t> words_;
    const screen_layout::draw_form *drawn_[screen_areas::count] = {};
    bool looked_ = false;
    std::string caption_;
    bool changed_ = true;
};
