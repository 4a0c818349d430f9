// drum.cpp -- projection of the board's top face and paths across it
#include "drum.h"

#include <cmath>
#include <numbers>

namespace artwork {

namespace {

// Centre and the perspective's strength, chosen with the scales so that the
// outline touches row 0 at the back, row 285 at the front and is 380 pixels wide.
constexpr double centre_x = 194, centre_y = 110.5, perspective = 0.2273;

double depth_factor(double z) { return 1 - perspective * z; }

void line_to(cairo_t* cr, double x, double z, double lift)
{
    const screen_point p = project(x, z);
    cairo_line_to(cr, p.x, p.y - lift * nearness(z));
}

} // namespace

screen_point project(double x, double z)
{
    const double w = depth_factor(z);
    return {centre_x + scale_x * x / w, centre_y + scale_z * z / w};
}

double nearness(double z) { return 1 / depth_factor(z); }

void face_arc(cairo_t* cr, double r, double a0, double a1, double lift)
{
    const int steps = 8 + static_cast<int>(std::fabs(a1 - a0) * r * 120);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        line_to(cr, r * std::cos(a), r * std::sin(a), lift);
    }
}

void quarter_ring(cairo_t* cr, int side, int depth, double inner, double outer, double gap_x, double gap_z,
                  double lift)
{
    // Angles where each circle meets the two edges of the gap.
    auto at_x_edge = [&](double r) { return std::atan2(depth * std::sqrt(r * r - gap_x * gap_x), side * gap_x); };
    auto at_z_edge = [&](double r) { return std::atan2(depth * gap_z, side * std::sqrt(r * r - gap_z * gap_z)); };
    // Keep each arc inside its quadrant's quarter turn.
    auto unwrap = [](double from, double to) {
        while (to - from > std::numbers::pi)
            to -= 2 * std::numbers::pi;
        while (from - to > std::numbers::pi)
            to += 2 * std::numbers::pi;
        return to;
    };
    cairo_new_sub_path(cr);
    const double o0 = at_x_edge(outer);
    face_arc(cr, outer, o0, unwrap(o0, at_z_edge(outer)), lift);
    const double i0 = at_z_edge(inner);
    face_arc(cr, inner, i0, unwrap(i0, at_x_edge(inner)), lift);
    cairo_close_path(cr);
}

} // namespace artwork
