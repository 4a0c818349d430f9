// png_read.cpp -- libpng's simplified reading interface
#include "png_read.h"

#include <png.h>

#include <cstring>

namespace disc {

std::string read_png_rgba(const uint8_t *bytes, size_t size, int width, int height, std::vector<uint8_t> &rgba)
{
    png_image image;
    // libpng wants the structure zeroed and its version set before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size))
        return image.message;
    // Beginning the read has parsed the header but no pixels, so a picture of the wrong size is
    // refused before its buffer is allocated.
    if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height)) {
        const std::string picture = std::to_string(image.width) + " x " + std::to_string(image.height);
        // After a successful begin, libpng holds read state that must be released when the read is
        // not finished.
        png_image_free(&image);
        return "the picture is " + picture + " pixels, not " + std::to_string(width) + " x " +
               std::to_string(height);
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it: 96 x 32 pixels at 4 bytes make
    // 12288.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top to bottom.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        return why;
    }
    rgba = std::move(pixels);
    return "";
}

} // namespace disc
