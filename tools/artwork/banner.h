// banner.h -- the disc's banner picture, 96 x 32: the board and the game's name
#pragma once
#include "picture.h"

#include <filesystem>

namespace artwork {

inline constexpr int banner_width = 96, banner_height = 32;

// Draws the banner from the unlit board and writes it as a PNG file.
void write_banner(const picture& board, const std::filesystem::path& file);

} // namespace artwork
