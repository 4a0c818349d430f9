// export.cpp -- the .words and .png files of a picture
#include "export.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace artwork {

void write_words(const picture& p, const std::filesystem::path& dir)
{
    const auto file = dir / (p.name + ".words");
    std::ofstream out(file);
    char literal[16];
    for (size_t i = 0; i < p.words.size(); ++i) {
        std::snprintf(literal, sizeof literal, "0x%08Xu,", static_cast<unsigned>(p.words[i]));
        out << literal << (i % 8 == 7 ? '\n' : ' ');
    }
    out << '\n';
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

void write_png(const picture& p, const std::filesystem::path& dir)
{
    const auto file = dir / (p.name + ".png");
    cairo_surface_t* image = to_image(p);
    const cairo_status_t status = cairo_surface_write_to_png(image, file.c_str());
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string() + ": " + cairo_status_to_string(status));
}

} // namespace artwork
