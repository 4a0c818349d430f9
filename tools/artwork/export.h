// export.h -- writing a picture's words for the game's headers, and as PNG
#pragma once
#include "picture.h"

#include <filesystem>

namespace artwork {

// <dir>/<name>.words: the words as C++ literals, eight to a line.
void write_words(const picture& p, const std::filesystem::path& dir);

// <dir>/<name>.png: what the screen shows of the picture.
void write_png(const picture& p, const std::filesystem::path& dir);

// The image as a PNG file, written whole or not at all.
void save_png(cairo_surface_t* image, const std::filesystem::path& file);

} // namespace artwork
