#include "screen.h"

#include "console_video.h"
#include "frame_pixels.h"
#include "framebuffer_memory.h"
#include "page.h"

#include <memory>

namespace screen {
namespace {

std::unique_ptr<frame_pixels> frame;
bool black_shown = false;

} // namespace

bool refresh()
{
    const int rows = console::output_rows();
    if (!console::output_on()) {
        if (!black_shown)
            page::show_black(rows);
        black_shown = true;
        frame.reset();
        return false;
    }
    black_shown = false;
    bool whole = false;
    if (!frame || frame->rows() != rows) {
        frame = std::make_unique<frame_pixels>(rows, frame_pixels::layout::rgba_bytes);
        whole = true;
    }
    if (!console::take_picture_changed() && !whole)
        return false;
    row_span changed = frame->update(framebuffer_memory::cached());
    if (whole)
        changed = {0, rows};
    if (changed.empty())
        return false;
    page::show_rows(frame->row_bytes(changed.first), changed.first, changed.count, rows);
    return true;
}

} // namespace screen
