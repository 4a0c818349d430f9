// picture.cpp -- cairo images to picture words and back, through the full-range conversion
#include "picture.h"

#include "ycbcr.h"

#include <stdexcept>

namespace artwork {

namespace {

ycbcr::rgb pixel(const unsigned char* row, int x)
{
    // Cairo keeps an RGB24 pixel as one native-endian 32-bit word with red in bits 16 to 23, so
    // reading whole words makes the shifts right on either byte order.
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

// The inverse of pixel(): {222, 90, 89} packs to 0xDE5A59, with the unused top byte left zero.
uint32_t packed(ycbcr::rgb c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

} // namespace

// The caller owns the surface and must destroy it.
cairo_surface_t* new_canvas(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

picture to_picture(std::string name, cairo_surface_t* image)
{
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    // Each word takes two pixels, so an odd last column would have no partner.
    if (width % 2 != 0)
        throw std::runtime_error(name + ": odd width");
    picture p{std::move(name), width / 2, cairo_image_surface_get_height(image), {}};
    p.words.reserve(static_cast<size_t>(p.words_per_row * p.rows));
    const unsigned char* data = cairo_image_surface_get_data(image);
    // The stride counts bytes and may include padding, so rows are stepped by it rather than by
    // width.
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < p.rows; ++y) {
        const unsigned char* row = data + y * stride;
        for (int x = 0; x < p.words_per_row; ++x)
            p.words.push_back(ycbcr::from_rgb(pixel(row, 2 * x), pixel(row, 2 * x + 1)));
    }
    return p;
}

cairo_surface_t* to_image(const picture& p)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * p.words_per_row, p.rows);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.rows; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < p.words_per_row; ++x) {
            row[2 * x] = packed(ycbcr::left(p.at(x, y)));
            row[2 * x + 1] = packed(ycbcr::right(p.at(x, y)));
        }
    }
    // Cairo must be told of pixels written behind its back before the surface is used as a source.
    cairo_surface_mark_dirty(s);
    return s;
}

} // namespace artwork
