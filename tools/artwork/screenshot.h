// screenshot.h -- the page's install screenshots, and its maskable icon,
// made of the game's own pictures
#pragma once
#include <filesystem>
#include <string>

namespace artwork {

// The attract mode's first frame as the console shows it (title, the board
// with the red pad lit, "Press A to Start", on black), scaled by a whole
// number into a width x height PNG, at its top and centred across; the
// rest black. Throws if the frame does not fit.
void write_screenshot(int width, int height, const std::string& version, const std::filesystem::path& file);

// The icon for masks of any shape: the drum inside the middle 80 % circle
// that every mask keeps, on opaque black.
void write_maskable_icon(int size, const std::filesystem::path& file);

} // namespace artwork

// artwork --screenshot WIDTH HEIGHT VERSION FILE.png and artwork --maskable
// SIZE FILE.png: check the arguments and write; the exit status.
int screenshot_main(int argc, char** argv);
int maskable_main(int argc, char** argv);
