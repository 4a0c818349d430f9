/*
 * Decodes a PNG with libpng into a snapshot_image, accepting only 8-bit RGB and turning down other
 * kinds instead of converting them.
 */
#include "png_image.h"

#include <png.h>
#include <stdio.h>

bool read_png(const std::string &path, snapshot_image &image)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error in any later call by jumping back here, so one branch cleans up for
    // a failed set-up and for a broken file. The test of info comes first because png_jmpbuf needs
    // a live png.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const bool rgb8 = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
    if (rgb8) {
        image.width = static_cast<int>(png_get_image_width(png, info));
        image.height = static_cast<int>(png_get_image_height(png, info));
        image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        for (int y = 0; y < image.height; y++)
            png_read_row(png, &image.rgb[static_cast<size_t>(y) * image.width * 3], nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return rgb8;
}
