/*
 * Brings the canvas up to date with the console's output, sending as few rows as it can. The
 * presenter yields the picture's words, the frame turns them into RGBA rows and reports the span
 * that differs, and the page draws that span. Both objects last between calls and are rebuilt when
 * the row count changes.
 */
#include "screen.h"

#include "console_video.h"
#include "frame_pixels.h"
#include "framebuffer_memory.h"
#include "page.h"
#include "picture_presenter.h"

#include <memory>

namespace screen {
namespace {

std::unique_ptr<frame_pixels> frame;
std::unique_ptr<picture_presenter> presenter;
bool black_shown = false;
bool shown_with_text = false;

} // namespace

bool refresh()
{
    const int rows = console::output_rows();
    if (!console::output_on()) {
        if (!black_shown)
            page::show_black(rows);
        black_shown = true;
        // Without a frame, the next picture counts as whole and replaces the black in every row.
        frame.reset();
        return false;
    }
    black_shown = false;
    bool whole = false;
    if (!frame || frame->rows() != rows) {
        frame = std::make_unique<frame_pixels>(rows, frame_pixels::layout::rgba_bytes);
        whole = true;
    }
    if (!presenter || presenter->rows() != rows)
        presenter = std::make_unique<picture_presenter>(rows);
    const bool with_text = page::console_text();
    bool changed = console::take_picture_changed() || with_text != shown_with_text;
    const uint32_t *words = presenter->present(framebuffer_memory::cached(), with_text, changed);
    if (!with_text && presenter->take_changed())
        changed = true;
    shown_with_text = with_text;
    if (!changed && !whole)
        return false;
    row_span rows_changed = frame->update(words);
    // The canvas has nothing of a new frame yet, so the span is widened to all rows.
    if (whole)
        rows_changed = {0, rows};
    if (rows_changed.empty())
        return false;
    page::show_rows(frame->row_bytes(rows_changed.first), rows_changed.first, rows_changed.count, rows);
    return true;
}

} // namespace screen
