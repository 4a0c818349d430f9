// icon.cpp -- the icon: the drum drawn straight onto a transparent square at
// the size asked for, so every size is sharp rather than scaled from another
#include "icon.h"

#include "board.h"
#include "export.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace artwork {

namespace {

// The drum's outline in board pixels: the face spans columns 4 to 383, and
// face and side together rows 0 to 335.
constexpr double drum_left = 4, drum_right = 384, drum_top = 0, drum_bottom = 336;
constexpr double margin = 0.03; // of the icon's size, on each side

} // namespace

void write_icon(int size, const std::filesystem::path& file)
{
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(canvas);
    const double s = size * (1 - 2 * margin) / (drum_right - drum_left);
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -(drum_left + drum_right) / 2, -(drum_top + drum_bottom) / 2);
    paint_board(cr, nullptr);
    cairo_destroy(cr);
    save_png(canvas, file);
    cairo_surface_destroy(canvas);
}

} // namespace artwork

int icon_main(int argc, char** argv)
{
    char* end = nullptr;
    const long size = argc == 4 ? std::strtol(argv[2], &end, 10) : 0;
    if (argc != 4 || end == argv[2] || *end != '\0' || size < 16 || size > 4096) {
        std::fprintf(stderr, "usage: %s --icon SIZE FILE.png (SIZE 16 to 4096 pixels)\n", argv[0]);
        return 2;
    }
    try {
        artwork::write_icon(static_cast<int>(size), argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
