// export.cpp -- the .words and .png files of a picture, and the catalogue of them all
#include "export.h"

#include "output_file.h"

#include <cstdio>
#include <string>
#include <stdexcept>

namespace artwork {

void write_words(const picture& p, const std::filesystem::path& dir)
{
    const auto file = dir / (p.name + ".words");
    std::string text;
    char literal[16];
    for (size_t i = 0; i < p.words.size(); ++i) {
        // Each literal is 12 characters plus the terminator, so 16 bytes hold any 32-bit word.
        std::snprintf(literal, sizeof literal, "0x%08Xu,", static_cast<unsigned>(p.words[i]));
        text += literal;
        text += i % 8 == 7 ? '\n' : ' ';
    }
    text += '\n';
    std::string error;
    if (!write_whole_file(file.string(), text, error))
        throw std::runtime_error("cannot write " + file.string() + ": " + error);
}

void write_catalogue(const std::vector<picture>& all, const std::filesystem::path& dir)
{
    const auto file = dir / "catalogue.h";
    // Each picture declared as the game's own header declares it, token for
    // token: the definitions are the same, so a program that has both holds
    // the words once.
    std::string text = "// catalogue.h -- the pictures as artwork drew them, generated at build time\n"
                       "#pragma once\n#include <stdint.h>\n";
    for (const picture& p : all) {
        const std::string& n = p.name;
        text += "\ninline constexpr uint16_t " + n + "_x = " + std::to_string(p.words_per_row) + ";\n";
        text += "inline constexpr uint16_t " + n + "_y = " + std::to_string(p.rows) + ";\n";
        // The array's size comes from _x times _y: surplus literals fail to compile, but missing
        // ones would silently become zeros.
        text += "inline constexpr uint32_t " + n + "[" + n + "_x * " + n + "_y] = {\n#include \"pictures/" + n + ".words\"\n};\n";
    }
    std::string error;
    if (!write_whole_file(file.string(), text, error))
        throw std::runtime_error("cannot write " + file.string() + ": " + error);
}

void write_png(const picture& p, const std::filesystem::path& dir)
{
    const auto file = dir / (p.name + ".png");
    cairo_surface_t* image = to_image(p);
    save_png(image, file);
    cairo_surface_destroy(image);
}

void save_png(cairo_surface_t* image, const std::filesystem::path& file)
{
    std::string png;
    // Cairo delivers the PNG in pieces; the callback joins them in png, reached through the
    // closure pointer.
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* bytes, unsigned int size) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), size);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    // An empty error means encoding succeeded. If it did not, the || stops before
    // write_whole_file, so no partial PNG is written.
    std::string error = status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status);
    if (!error.empty() || !write_whole_file(file.string(), png, error))
        throw std::runtime_error("cannot write " + file.string() + ": " + error);
}

} // namespace artwork
