// discimage -- write the console's disc image from the program, our
// apploader and the banner picture
//
// Usage: discimage PROGRAM.dol APPLOADER.bin BANNER.png VERSION OUTPUT.iso
//        discimage --check IMAGE.iso
#include "banner.h"
#include "disc.h"
#include "output_file.h"
#include "png_read.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The disc's identity: an American disc, so that a console of that region
// and emulators take it as NTSC.
const disc::identity tavlo_disc{"GTVE", "TD", "tavlo", "2026/12/21", 1};

// Nothing the console loads can be larger than its 24 MiB of memory; an
// image this tool writes holds the program, an apploader of up to 1 MiB
// and a few kilobytes more.
constexpr size_t input_limit = size_t(24) << 20;
constexpr size_t disc_limit = size_t(32) << 20;

int fail(const std::string &why)
{
    std::fprintf(stderr, "discimage: %s\n", why.c_str());
    return 1;
}

// Whether the image is whole: 0, or a line saying which part is not and 1.
int check(const char *name)
{
    std::vector<uint8_t> image;
    std::string error;
    if (!read_whole_file(name, disc_limit, image, error))
        return fail(std::string("cannot read ") + name + ": " + error);
    if (std::string why = disc::check_disc(image.data(), image.size()); !why.empty())
        return fail(std::string(name) + ": " + why);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--check")
        return check(argv[2]);
    if (argc != 6) {
        std::fprintf(stderr, "usage: discimage PROGRAM.dol APPLOADER.bin BANNER.png VERSION OUTPUT.iso\n"
                             "       discimage --check IMAGE.iso\n");
        return 2;
    }
    std::vector<uint8_t> dol, apploader, png, pixels, banner, image;
    std::string error;
    if (!read_whole_file(argv[1], input_limit, dol, error))
        return fail(std::string("cannot read ") + argv[1] + ": " + error);
    if (!read_whole_file(argv[2], input_limit, apploader, error))
        return fail(std::string("cannot read ") + argv[2] + ": " + error);
    if (!read_whole_file(argv[3], input_limit, png, error))
        return fail(std::string("cannot read ") + argv[3] + ": " + error);
    if (std::string why = disc::read_png_rgba(png.data(), png.size(), disc::banner_width, disc::banner_height, pixels);
        !why.empty())
        return fail(std::string(argv[3]) + ": " + why);
    const disc::banner_texts texts{"tavlo", "tavlo developers", std::string("tavlo ") + argv[4], "tavlo developers",
                                   "A colour-sequence memory game: watch the pads light up, then repeat them."};
    if (std::string why = disc::make_banner(pixels, texts, banner); !why.empty())
        return fail(why);
    if (std::string why = disc::make_disc(tavlo_disc, dol, apploader, banner, image); !why.empty())
        return fail(why);
    if (!write_whole_file(argv[5], image.data(), image.size(), error))
        return fail(std::string("cannot write ") + argv[5] + ": " + error);
    return 0;
}
