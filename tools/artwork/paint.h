// paint.h -- artwork colours as cairo sources and gradient stops
#pragma once
#include "colour.h"

#include <cairo.h>

namespace artwork {

inline void set_source(cairo_t* cr, colour c) { cairo_set_source_rgb(cr, c.r / 255, c.g / 255, c.b / 255); }

inline void add_stop(cairo_pattern_t* p, double offset, colour c)
{
    cairo_pattern_add_color_stop_rgb(p, offset, c.r / 255, c.g / 255, c.b / 255);
}

} // namespace artwork
