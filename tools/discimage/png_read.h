// png_read.h -- a PNG file as 8-bit RGBA pixels
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace disc {

// Reads a PNG file's bytes, which must be a picture of width x height
// pixels, into rgba (row after row, four bytes a pixel). Returns an empty
// string, or what is wrong.
std::string read_png_rgba(const uint8_t *bytes, size_t size, int width, int height, std::vector<uint8_t> &rgba);

} // namespace disc
