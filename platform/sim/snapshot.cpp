/*
 * Encodes the framebuffer as an RGB PNG in memory and then writes the file. write() chooses the
 * source and the height, turns 32-bit words into pairs of pixels and gives the rows to libpng,
 * which hands the encoded bytes to append(). Failures end the process through cannot_write().
 */
#include "snapshot.h"

#include "framebuffer_memory.h"
#include "console_clock.h"
#include "console_video.h"
#include "ycbcr.h"

#include <png.h>
#include <stdio.h>

#include "console_stream.h"
#include "output_file.h"

#include <stdlib.h>

#include <string>
#include <vector>

namespace snapshot {
namespace {

void append(png_structp png, png_bytep bytes, png_size_t size)
{
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(bytes), size);
}

[[noreturn]] void cannot_write(const std::string &path, const std::string &why)
{
    fprintf(console_stream::host_stderr(), "tavlo-sim: cannot write the snapshot %s: %s\n", path.c_str(), why.c_str());
    exit(2);
}

} // namespace

void write(const std::string &path)
{
    const int width = 640;
    const uint32_t *fb = console::output_was_on() ? framebuffer_memory::cached() : nullptr;
    // A row is 1280 bytes, 640 pixels of 2 bytes, so 614400 bytes make 480 rows.
    const int rows = fb ? static_cast<int>(framebuffer_memory::size() / 1280) : console::config().tv_mode == 1 ? 528 : 480;

    // Made in memory, then written whole.
    static std::string bytes;
    // The string is static and still holds the previous snapshot.
    bytes.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports later errors by jumping back here. A null png leaves info null, so png_jmpbuf
    // is not reached with it.
    if (!info || setjmp(png_jmpbuf(png)))
        cannot_write(path, "the picture cannot be encoded");
    png_set_write_fn(png, &bytes, append, nullptr);
    png_set_IHDR(png, info, width, rows, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> line(width * 3);
    for (int r = 0; r < rows; r++) {
        for (int w = 0; w < width / 2; w++) {
            // One word covers two neighbouring pixels, so a row has 320 words.
            const uint32_t word = fb ? fb[r * 320 + w] : ycbcr::black;
            const ycbcr::rgb a = ycbcr::left(word), b = ycbcr::right(word);
            png_byte *px = &line[w * 6];
            px[0] = a.r, px[1] = a.g, px[2] = a.b, px[3] = b.r, px[4] = b.g, px[5] = b.b;
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::string error;
    if (!write_whole_file(path, bytes, error))
        cannot_write(path, error);
}

} // namespace snapshot
