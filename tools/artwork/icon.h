// icon.h -- the program's icon: the board alone on a clear square
#pragma once
#include <filesystem>

namespace artwork {

// Writes the icon, size pixels square, as a PNG file with transparency.
void write_icon(int size, const std::filesystem::path& file);

} // namespace artwork

// artwork --icon SIZE FILE.png: checks the arguments and writes the icon;
// returns the program's exit status.
int icon_main(int argc, char** argv);
