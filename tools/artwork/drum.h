// drum.h -- the board's device in perspective: its top face as seen from the front and above
#pragma once
#include <cairo.h>

namespace artwork {

// Points of the top face in face units: x to the right, z towards the viewer,
// the face's edge at radius 1. The face's centre lies on screen at (194, 110.5);
// its outline spans pixel columns 4 to 383 and rows 0 to 285.
inline constexpr double scale_x = 185.0, scale_z = 135.6; // pixels per face unit at the centre

struct screen_point {
    double x, y;
};
screen_point project(double x, double z);

// Screen size of one face unit at depth z: nearer is larger.
double nearness(double z);

// Adds to the path, by straight steps, the arc of radius r from angle a0 to a1
// (radians, measured from +x towards +z), raised on screen by lift / depth.
void face_arc(cairo_t* cr, double r, double a0, double a1, double lift = 0);

// The outline of a pad's quarter ring: between radii inner and outer, clear of the
// cross-shaped gap of half-widths gap_x and gap_z, in quadrant (side, depth).
void quarter_ring(cairo_t* cr, int side, int depth, double inner, double outer, double gap_x, double gap_z,
                  double lift = 0);

} // namespace artwork
