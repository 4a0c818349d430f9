// picture.h -- a picture as the game stores it, and its conversion from and to cairo images
#pragma once
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

struct picture {
    std::string name;
    int words_per_row = 0;
    int rows = 0;
    std::vector<uint32_t> words; // row after row from the top

    uint32_t& at(int word_column, int row) { return words[row * words_per_row + word_column]; }
    uint32_t at(int word_column, int row) const { return words[row * words_per_row + word_column]; }
};

// A black RGB image of the given size in pixels, to draw on.
cairo_surface_t* new_canvas(int width, int height);

// The image's pixels, two to a word; its width must be even.
picture to_picture(std::string name, cairo_surface_t* image);

// The picture as the screen shows it: every word back to its two pixels.
cairo_surface_t* to_image(const picture& p);

} // namespace artwork
