#include "screen.h"

#include "frame_pixels.h"
#include "page.h"
#include "video_output.h"
#include "web_clock.h"

#include <memory>

namespace screen {
namespace {

std::unique_ptr<frame_pixels> frame;
bool black_shown = false;
bool picture_shown = false;

} // namespace

void refresh()
{
    const int rows = video_output::rows();
    if (!video_output::on()) {
        if (!black_shown)
            page::show_black(rows);
        black_shown = true;
        frame.reset();
        return;
    }
    black_shown = false;
    bool whole = false;
    if (!frame || frame->rows() != rows) {
        frame = std::make_unique<frame_pixels>(rows, frame_pixels::layout::rgba_bytes);
        whole = true;
    }
    row_span changed = frame->update(video_output::framebuffer());
    if (whole)
        changed = {0, rows};
    if (changed.empty())
        return;
    page::show_rows(frame->row_bytes(changed.first), changed.first, changed.count, rows);
    if (!picture_shown) {
        picture_shown = true;
        page::mark("first-frame", static_cast<double>(web_clock::now_us()));
    }
}

} // namespace screen
