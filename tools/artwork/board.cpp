// board.cpp -- drawing the board: side band, face, rim, raised pads and the sunken centre disc
#include "board.h"

#include "drum.h"
#include "fonts.h"
#include "lettering.h"
#include "paint.h"

#include "ycbcr.h"

#include <cmath>
#include <numbers>

namespace artwork {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

// The face, in face units.
constexpr double rim_inner = 0.93;
constexpr double pad_inner = 0.47, pad_outer = 0.905;
constexpr double gap_x = 0.0432, gap_z = 0.049;
constexpr double corner = 2.2;      // rounding of the pads' corners, pixels
constexpr double pad_height = 4.0; // pixels at the face's centre

// The centre disc, in pixels.
constexpr double disc_x = 194, disc_y = 111, disc_rx = 80, disc_ry = 52.5, lip = 8.5, sink = 5;

constexpr colour face_colour = grey(24);

void ellipse(cairo_t* cr, double x, double y, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, two_pi);
    cairo_restore(cr);
}

// A radial gradient squashed into an ellipse of radii rx, ry around (x, y).
cairo_pattern_t* oval_gradient(double x, double y, double rx, double ry)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 1 / rx, 1 / ry);
    cairo_matrix_translate(&m, -x, -y);
    cairo_pattern_set_matrix(p, &m);
    return p;
}

void fill_with(cairo_t* cr, cairo_pattern_t* p)
{
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The drum's side under the face: the face's outline stepped downwards, each
// step darker further down and towards the sides, as a lit cylinder shows.
void draw_side(cairo_t* cr)
{
    constexpr int band = 50;
    for (int d = band; d > 0; --d) {
        cairo_save(cr);
        cairo_translate(cr, 0, d);
        face_arc(cr, 1, 0, two_pi);
        cairo_close_path(cr);
        cairo_restore(cr);
        const double fade = std::pow(1.0 - d / static_cast<double>(band), 1.6);
        cairo_pattern_t* p = cairo_pattern_create_linear(4, 0, 384, 0);
        for (int i = 0; i <= 32; ++i) {
            const double across = 2 * i / 32.0 - 1;
            add_stop(p, i / 32.0, grey(170 * fade * std::pow(1 - across * across, 0.65)));
        }
        fill_with(cr, p);
    }
}

void draw_face_and_rim(cairo_t* cr)
{
    face_arc(cr, 1, 0, two_pi);
    cairo_close_path(cr);
    set_source(cr, face_colour);
    cairo_fill(cr);

    // Rim: the ring between the pads' groove and the edge.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    face_arc(cr, 1, 0, two_pi);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    face_arc(cr, rim_inner, 0, two_pi);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 286);
    add_stop(p, 0.0, grey(112));
    add_stop(p, 0.5, grey(101));
    add_stop(p, 1.0, grey(96));
    fill_with(cr, p);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

    // A light catch along the front edge, fading towards the sides.
    cairo_new_path(cr);
    face_arc(cr, 0.997, 0.1, std::numbers::pi - 0.1);
    cairo_pattern_t* edge = cairo_pattern_create_linear(4, 0, 384, 0);
    cairo_pattern_add_color_stop_rgba(edge, 0.0, 0.7, 0.7, 0.7, 0);
    cairo_pattern_add_color_stop_rgba(edge, 0.5, 0.7, 0.7, 0.7, 0.75);
    cairo_pattern_add_color_stop_rgba(edge, 1.0, 0.7, 0.7, 0.7, 0);
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);
}

// A pad's outline with rounded corners, raised by lift; filled with the current source.
void fill_pad_shape(cairo_t* cr, const pad& p, double lift)
{
    // Shrunk by the corner radius, then widened again by a round-joined stroke.
    const double in_x = corner / scale_x, in_z = corner / scale_z, in_r = 2 * corner / (scale_x + scale_z);
    quarter_ring(cr, p.side, p.depth, pad_inner + in_r, pad_outer - in_r, gap_x + in_x, gap_z + in_z, lift);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * corner);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

cairo_pattern_t* pad_surface(const pad& p, bool lit)
{
    const double reach = 130; // pixels from the highlight to the far edge
    cairo_pattern_t* g = oval_gradient(p.highlight_x, p.highlight_y, reach, reach * highlight_height / highlight_width);
    if (lit) {
        const double spot = highlight_width / 2 / reach;
        add_stop(g, 0.0, p.highlight);
        add_stop(g, spot, p.highlight);
        add_stop(g, spot + 0.10, mixed(p.highlight, p.lit, 0.55));
        add_stop(g, spot + 0.26, scaled(p.lit, 1.05));
        add_stop(g, 1.0, scaled(p.lit, 0.86));
    } else {
        add_stop(g, 0.0, scaled(p.unlit, 1.14));
        add_stop(g, 0.28, p.unlit);
        add_stop(g, 0.55, p.unlit);
        add_stop(g, 1.0, scaled(p.unlit, 0.82));
    }
    return g;
}

// Raised pad: the sides show below its top as a darker bevel.
void draw_pad(cairo_t* cr, const pad& p, bool lit)
{
    set_source(cr, scaled(lit ? p.lit : p.unlit, lit ? 0.64 : 0.52));
    for (int step = 0; step < 8; ++step)
        fill_pad_shape(cr, p, pad_height * step / 8);
    cairo_pattern_t* surface = pad_surface(p, lit);
    cairo_set_source(cr, surface);
    fill_pad_shape(cr, p, pad_height);
    cairo_pattern_destroy(surface);
}

// Sunken disc: light lip, the far inner wall in shadow, the floor with the title.
void draw_disc(cairo_t* cr)
{
    ellipse(cr, disc_x, disc_y, disc_rx, disc_ry);
    cairo_pattern_t* lip_light = cairo_pattern_create_linear(0, disc_y - disc_ry, 0, disc_y + disc_ry);
    add_stop(lip_light, 0.0, grey(168));
    add_stop(lip_light, 1.0, grey(132));
    fill_with(cr, lip_light);

    const double rx = disc_rx - lip, ry = disc_ry - lip * disc_ry / disc_rx;
    ellipse(cr, disc_x, disc_y, rx, ry);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, disc_y - ry, 0, disc_y - ry + 2 * sink);
    add_stop(wall, 0.0, grey(58));
    add_stop(wall, 1.0, grey(84));
    fill_with(cr, wall);

    ellipse(cr, disc_x, disc_y + sink, rx, ry);
    cairo_pattern_t* floor = oval_gradient(disc_x - 10, disc_y - 6, rx * 1.3, ry * 1.3);
    add_stop(floor, 0.0, grey(116));
    add_stop(floor, 1.0, grey(104));
    fill_with(cr, floor);
    cairo_restore(cr);

    // The title, engraved: a dark edge under light letters.
    lettering title{title_face(), "tavlo", 147, 108, 241, 126, false, 1.8};
    cairo_save(cr);
    cairo_translate(cr, 0.6, 1.0);
    draw_lettering(cr, title, grey(78));
    cairo_restore(cr);
    draw_lettering(cr, title, grey(146));
}

bool in_spot(const pad& p, int x, int y)
{
    const double dx = (x + 0.5 - p.highlight_x) / (highlight_width / 2);
    const double dy = (y + 0.5 - p.highlight_y) / (highlight_height / 2);
    return dx * dx + dy * dy <= 1;
}

} // namespace

void paint_board(cairo_t* cr, const pad* lit)
{
    draw_side(cr);
    draw_face_and_rim(cr);
    for (const pad& p : pads)
        draw_pad(cr, p, &p == lit);
    draw_disc(cr);
}

picture draw_board(const char* name, const pad* lit)
{
    cairo_surface_t* canvas = new_canvas(board_width, board_height);
    cairo_t* cr = cairo_create(canvas);
    paint_board(cr, lit);
    cairo_destroy(cr);
    picture board = to_picture(name, canvas);
    cairo_surface_destroy(canvas);

    // The highlight's flat spot holds its exact word.
    if (lit != nullptr)
        for (int y = 0; y < board.rows; ++y)
            for (int x = 0; x < board.words_per_row; ++x)
                if (in_spot(*lit, 2 * x, y) && in_spot(*lit, 2 * x + 1, y))
                    board.at(x, y) = highlight_word(*lit);

    // Dark-grey strip down the left edge; the rows never shown stay black.
    for (int y = 0; y < board.rows; ++y)
        for (int x = 0; x < board.words_per_row; ++x)
            if (y >= board_rows_shown)
                board.at(x, y) = ycbcr::black;
            else if (x < 2)
                board.at(x, y) = 0x0E800E80u;
    return board;
}

} // namespace artwork
