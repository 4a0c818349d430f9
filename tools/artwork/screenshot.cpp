// screenshot.cpp -- the frame of the console's screen drawn from the ten
// pictures at their places, for the page's install screenshots; and the
// maskable icon
#include "screenshot.h"

#include "board.h"
#include "export.h"
#include "pads.h"
#include "texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace artwork {

namespace {

// The places and drawn rows of platform/shared/screen_layout.h (which reads
// the catalogue this program writes, so it is not included here): a word
// column, a row before drawpic's 16-row offset, and the rows copied.
struct placed {
    const picture& what;
    int x, y, rows;
};
constexpr int row_offset = 16;

// The console's 640 x 480 screen with the pictures copied at their places.
cairo_surface_t* console_frame(const std::string& version)
{
    const picture board = draw_board("tavlo", nullptr);
    const picture red = lit_board(board, pads[0]);
    const picture title = title_picture(version), message = start_message();
    cairo_surface_t* frame = new_canvas(640, 480);
    cairo_t* cr = cairo_create(frame);
    for (const placed& p : {placed{title, 93, 0, 48}, placed{red, 60, 60, 336}, placed{message, 96, 410, 27}}) {
        cairo_surface_t* image = to_image(p.what);
        cairo_rectangle(cr, 2 * p.x, p.y + row_offset, 2 * p.what.words_per_row, p.rows);
        cairo_set_source_surface(cr, image, 2 * p.x, p.y + row_offset);
        cairo_fill(cr);
        cairo_surface_destroy(image);
    }
    cairo_destroy(cr);
    return frame;
}

// The drum's outline in board pixels, as the icon takes it.
constexpr double drum_w = 380, drum_h = 336, drum_cx = 194, drum_cy = 168;

} // namespace

// A number as written, within lo and hi.
bool whole_number(const char* text, long lo, long hi, long& n)
{
    char* end = nullptr;
    n = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && n >= lo && n <= hi;
}

void write_screenshot(int width, int height, const std::string& version, const std::filesystem::path& file)
{
    const int scale = std::min(width / 640, height / 480);
    if (scale < 1)
        throw std::runtime_error("a screenshot must be at least 640 x 480 pixels");
    cairo_surface_t* frame = console_frame(version);
    cairo_surface_t* shot = new_canvas(width, height);
    cairo_t* cr = cairo_create(shot);
    cairo_translate(cr, (width - 640 * scale) / 2, 0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, 640, 480);
    cairo_fill(cr);
    cairo_destroy(cr);
    save_png(shot, file);
    cairo_surface_destroy(shot);
    cairo_surface_destroy(frame);
}

void write_maskable_icon(int size, const std::filesystem::path& file)
{
    cairo_surface_t* canvas = new_canvas(size, size);
    cairo_t* cr = cairo_create(canvas);
    // The drum's box inside the safe circle: its diagonal 80 % of the size.
    const double s = 0.8 * size / std::hypot(drum_w, drum_h);
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -drum_cx, -drum_cy);
    paint_board(cr, nullptr);
    cairo_destroy(cr);
    save_png(canvas, file);
    cairo_surface_destroy(canvas);
}

} // namespace artwork

int screenshot_main(int argc, char** argv)
{
    long w = 0, h = 0;
    if (argc != 6 || !artwork::whole_number(argv[2], 640, 3840, w) || !artwork::whole_number(argv[3], 480, 3840, h)) {
        std::fprintf(stderr, "usage: %s --screenshot WIDTH HEIGHT VERSION FILE.png (640 x 480 to 3840 x 3840)\n",
                     argv[0]);
        return 2;
    }
    try {
        artwork::write_screenshot(static_cast<int>(w), static_cast<int>(h), argv[4], argv[5]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}

int maskable_main(int argc, char** argv)
{
    long size = 0;
    if (argc != 4 || !artwork::whole_number(argv[2], 48, 4096, size)) {
        std::fprintf(stderr, "usage: %s --maskable SIZE FILE.png (SIZE 48 to 4096 pixels)\n", argv[0]);
        return 2;
    }
    try {
        artwork::write_maskable_icon(static_cast<int>(size), argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
