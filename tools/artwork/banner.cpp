// banner.cpp -- the banner: the board shrunk to the banner's height on the
// left, the game's name lettered beside it
#include "banner.h"

#include "board.h"
#include "export.h"
#include "fonts.h"
#include "lettering.h"
#include "texts.h"

#include <stdexcept>

namespace artwork {

void write_banner(const picture& board, const std::filesystem::path& file)
{
    cairo_surface_t* canvas = new_canvas(banner_width, banner_height);
    cairo_t* cr = cairo_create(canvas);

    cairo_surface_t* full = to_image(board);
    const double s = static_cast<double>(banner_height) / board_rows_shown;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, board_width, board_rows_shown);
    cairo_set_source_surface(cr, full, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(full);

    // The rounded face stays legible this small, brighter than on the title
    // screen.
    draw_lettering(cr, {message_face(), "tavlo", 42, 6, 93, 26, false, 1.0}, scaled(title_ink, 1.5));
    cairo_destroy(cr);

    save_png(canvas, file);
    cairo_surface_destroy(canvas);
}

} // namespace artwork
