// fonts.h -- the two lettering faces, found through fontconfig
#pragma once
#include <cairo.h>

namespace artwork {

// Decorative display face with curled stroke ends: the game's title.
cairo_font_face_t* title_face();

// Rounded hand lettering of even stroke width: the messages and the credit line.
cairo_font_face_t* message_face();

} // namespace artwork
