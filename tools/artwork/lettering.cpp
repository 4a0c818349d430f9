// lettering.cpp -- sizing and spacing a line of text so its ink meets a box
#include "lettering.h"

#include "paint.h"

#include <algorithm>
#include <vector>

namespace artwork {

namespace {

// Size the glyphs; the font matrix carries the stretch.
void set_size(cairo_t* cr, double height, double stretch)
{
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, height * stretch, height);
    cairo_set_font_matrix(cr, &m);
}

cairo_text_extents_t extents(cairo_t* cr, const char* text)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return e;
}

struct glyph_run {
    std::vector<double> pen; // pen position of each character, tracking 0
    double ink_left = 1e9, ink_right = -1e9;
};

glyph_run measure(cairo_t* cr, const char* text)
{
    glyph_run run;
    double pen = 0;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        const char one[2] = {text[i], '\0'};
        const auto e = extents(cr, one);
        run.pen.push_back(pen);
        if (e.width > 0) {
            run.ink_left = std::min(run.ink_left, pen + e.x_bearing);
            run.ink_right = std::max(run.ink_right, pen + e.x_bearing + e.width);
        }
        pen += e.x_advance;
    }
    return run;
}

} // namespace

void draw_lettering(cairo_t* cr, const lettering& l, colour ink)
{
    cairo_save(cr);
    cairo_set_font_face(cr, l.face);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    // Height: measure once at a known size, then scale to the box.
    const char* reference = l.by_capitals ? "H" : l.text;
    set_size(cr, 100, l.stretch);
    const auto probe = extents(cr, reference);
    const double reach = l.by_capitals ? -probe.y_bearing : probe.height;
    const double size = 100 * (l.bottom - l.top) / reach;
    set_size(cr, size, l.stretch);
    const auto sized = extents(cr, reference);
    const double baseline = l.by_capitals ? l.bottom : l.top - sized.y_bearing;

    // Width: spread the characters evenly until the ink spans the box.
    const glyph_run run = measure(cr, l.text);
    const size_t gaps = run.pen.size() > 1 ? run.pen.size() - 1 : 1;
    const double tracking = ((l.right - l.left) - (run.ink_right - run.ink_left)) / static_cast<double>(gaps);
    const double start = l.left - run.ink_left;

    cairo_new_path(cr);
    for (size_t i = 0; l.text[i] != '\0'; ++i) {
        const char one[2] = {l.text[i], '\0'};
        cairo_move_to(cr, start + run.pen[i] + static_cast<double>(i) * tracking, baseline);
        cairo_text_path(cr, one);
    }
    set_source(cr, ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace artwork
