// colour.h -- RGB colours for the artwork, and the picture word a flat colour makes
#pragma once
#include "ycbcr.h"

#include <stdint.h>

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

// The word of two pixels of this colour.
constexpr uint32_t word_of(colour c)
{
    const ycbcr::rgb p{ycbcr::clamp8(c.r), ycbcr::clamp8(c.g), ycbcr::clamp8(c.b)};
    return ycbcr::from_rgb(p, p);
}

} // namespace artwork
