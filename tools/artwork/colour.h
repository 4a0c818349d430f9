// colour.h -- RGB colours for drawing with cairo
#pragma once
#include <cairo.h>

namespace artwork {

// Channels 0 to 255.
struct colour {
    double r, g, b;
};

constexpr colour scaled(colour c, double f) { return {c.r * f, c.g * f, c.b * f}; }

// Mix of a and b, t = 0 giving a.
constexpr colour mixed(colour a, colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr colour grey(double v) { return {v, v, v}; }

inline void set_source(cairo_t* cr, colour c) { cairo_set_source_rgb(cr, c.r / 255, c.g / 255, c.b / 255); }

inline void add_stop(cairo_pattern_t* p, double offset, colour c)
{
    cairo_pattern_add_color_stop_rgb(p, offset, c.r / 255, c.g / 255, c.b / 255);
}

} // namespace artwork
