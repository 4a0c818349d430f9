// export.h -- writing a picture's words for the game's headers, the catalogue, and PNG
#pragma once
#include "picture.h"

#include <filesystem>
#include <vector>

namespace artwork {

// <dir>/<name>.words: the words as C++ literals, eight to a line.
void write_words(const picture& p, const std::filesystem::path& dir);

// <dir>/catalogue.h: every picture's size and words, for the code that
// reads the screen from outside the game (the platform, the tools, the
// tests), declared as the game's own headers declare them.
void write_catalogue(const std::vector<picture>& all, const std::filesystem::path& dir);

// <dir>/<name>.png: what the screen shows of the picture.
void write_png(const picture& p, const std::filesystem::path& dir);

// The image as a PNG file, written whole or not at all.
void save_png(cairo_surface_t* image, const std::filesystem::path& file);

} // namespace artwork
