// main.cpp -- artwork: draws the game's ten pictures and writes their words, their
// catalogue and PNG exports, and the disc's banner picture
//
// Usage: artwork WORDS_DIR PNG_DIR VERSION [BANNER.png]
//        artwork --icon SIZE FILE.png   (the program's icon, SIZE pixels square)
//        artwork --maskable SIZE FILE.png   (the page's icon for any mask shape)
//        artwork --screenshot WIDTH HEIGHT VERSION FILE.png   (the page's install screenshots)
#include "banner.h"
#include "board.h"
#include "export.h"
#include "icon.h"
#include "screenshot.h"
#include "texts.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

// The credit line letters the version byte by byte, tightened to its box:
// printable ASCII only, and short enough to stay legible.
bool sensible_version(std::string_view v)
{
    if (v.empty() || v.size() > 16)
        return false;
    for (const char c : v)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string_view(argv[1]) == "--icon")
        return icon_main(argc, argv);
    if (argc >= 2 && std::string_view(argv[1]) == "--maskable")
        return maskable_main(argc, argv);
    if (argc >= 2 && std::string_view(argv[1]) == "--screenshot")
        return screenshot_main(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s WORDS_DIR PNG_DIR VERSION [BANNER.png]\n       %s --icon SIZE FILE.png\n"
                     "       %s --maskable SIZE FILE.png\n       %s --screenshot WIDTH HEIGHT VERSION FILE.png\n",
                     argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    if (!sensible_version(argv[3])) {
        std::fprintf(stderr, "artwork: the VERSION must be 1 to 16 printable ASCII characters without spaces\n");
        return 2;
    }
    try {
        using namespace artwork;
        const std::filesystem::path words_dir = argv[1], png_dir = argv[2];
        std::filesystem::create_directories(words_dir);
        std::filesystem::create_directories(png_dir);

        std::vector<picture> all;
        all.push_back(draw_board("tavlo", nullptr));
        for (const pad& p : pads)
            all.push_back(lit_board(all.front(), p));
        all.push_back(title_picture(argv[3]));
        all.push_back(start_message());
        all.push_back(win_message());
        all.push_back(loss_message());
        all.push_back(blank_message());

        for (const picture& p : all) {
            write_words(p, words_dir);
            write_png(p, png_dir);
        }
        write_catalogue(all, words_dir);
        if (argc == 5)
            write_banner(all.front(), argv[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artwork: %s\n", e.what());
        return 1;
    }
    return 0;
}
