// picture_presenter.cpp -- each area's picture redrawn only when it changes
#include "picture_presenter.h"

#include "console_font.h"
#include "screen_layout.h"
#include "ycbcr.h"

#include <string.h>

namespace {

using screen_layout::row_words;

// The draw form of `name` at area k's place; null for "black", "other" or
// a picture of another place.
const screen_layout::draw_form *form_at(int k, const char *name)
{
    // Places are compared by address, so a form must point into screen_layout::places itself to
    // match.
    const screen_layout::draw_form *f = name ? screen_layout::form(name) : nullptr;
    return f && f->where == &screen_layout::places[k] ? f : nullptr;
}

} // namespace

picture_presenter::picture_presenter(int rows) : rows_(rows), words_(static_cast<size_t>(rows) * row_words, ycbcr::black) {}

void picture_presenter::draw_area(int k, const screen_layout::draw_form *f)
{
    // The area is blacked first, so that nothing of the previous picture stays around a smaller
    // one. Rows past the framebuffer's end are cut off here and below.
    const screen_layout::extent e = screen_layout::covered(screen_layout::places[k]);
    for (int row = e.row0; row < e.row1 && row < rows_; row++)
        for (int w = e.x0; w < e.x1; w++)
            words_[static_cast<size_t>(row) * row_words + w] = ycbcr::black;
    if (f)
        for (int r = 0; r < f->rows && f->first_row() + r < rows_; r++)
            for (int w = 0; w < f->words; w++)
                words_[static_cast<size_t>(f->first_row() + r) * row_words + f->where->x + w] = f->word(r, w);
    // Null records a black area, so present() does not draw it again while it stays black.
    drawn_[k] = f;
    changed_ = true;
}

void picture_presenter::draw_caption(const std::string &text)
{
    constexpr uint32_t white_luma = 0xFF;
    for (int c = 0; c < caption_cells; c++) {
        // Short text is filled up with spaces, which wipes the rest of an older caption; text
        // beyond 24 cells is cut.
        const unsigned char ch = c < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[c]) : ' ';
        const uint8_t *glyph = console_font[ch];
        for (int r = 0; r < 16 && caption_row + r < rows_; r++) {
            // A word holds two pixels, so column 448 is word 224 and a cell of 8 pixels takes 4
            // words.
            uint32_t *row = words_.data() + static_cast<size_t>(caption_row + r) * row_words + caption_x / 2 + c * 4;
            for (int pair = 0; pair < 4; pair++) {
                // The leftmost pixels are the high bits: for a glyph row of 0xC0, pair 0 gives 3,
                // both white, and the other pairs 0.
                const unsigned bits = glyph[r] >> (6 - 2 * pair);
                const uint32_t left = bits & 2 ? white_luma : 0, right = bits & 1 ? white_luma : 0;
                // Luma, Cb, luma, Cr; chroma 0x80 is neutral, so the text has no tint.
                row[pair] = left << 24 | 0x80u << 16 | right << 8 | 0x80u;
            }
        }
    }
    caption_ = text;
    changed_ = true;
}

const uint32_t *picture_presenter::present(const uint32_t *framebuffer, bool with_text, bool look,
                                           const std::string &caption)
{
    if (with_text) {
        // Makes the first call without the text look at the areas again, even if `look` is false.
        looked_ = false;
        return framebuffer;
    }
    for (int k = 0; (look || !looked_) && k < screen_areas::count; k++) {
        const char *name = screen_areas::classify(k, framebuffer);
        const bool other = name && strcmp(name, "other") == 0;
        // For "other" the form is the one already drawn, so the comparison below finds no change
        // and the picture stays.
        const screen_layout::draw_form *f = other ? drawn_[k] : form_at(k, name);
        // The words start black, as nothing drawn.
        if (f != drawn_[k])
            draw_area(k, f);
    }
    looked_ = true;
    if (caption != caption_)
        draw_caption(caption);
    return words_.data();
}

bool picture_presenter::take_changed()
{
    // Reading clears the flag; it starts true, so the first call reports the initial black as
    // well.
    const bool c = changed_;
    changed_ = false;
    return c;
}
