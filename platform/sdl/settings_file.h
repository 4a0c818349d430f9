// settings_file.h -- what the window keeps between runs: the volume and
// whether the console's text is shown on the picture, in
// $XDG_CONFIG_HOME/tavlo/settings (~/.config/tavlo/settings without it)
//
// The file is lines of name=value; '#' starts a comment. It is read at
// start-up and written whole, or not at all, when a setting changes.
#pragma once
#include <string>

namespace settings_file {

struct kept {
    int volume = 100;          // 0 to 100
    bool console_text = false; // the text console's lines shown on the picture
};

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string path();

// Reads the file into k. A missing file is no problem: true, k as it was.
// An unreadable or bad file, or anything but a regular file (found without
// waiting: a pipe never blocks it): false with the problem, k as it was.
bool load(const std::string &path, kept &k, std::string &problem);

// Writes k to the file, making its folder; false with the problem, and
// then the old file is as it was. Anything but a regular file at the path
// is refused.
bool save(const std::string &path, const kept &k, std::string &problem);

// Changes one setting: the file as it is (defaults where it is missing),
// `change` applied, then saved. A file there that load() refuses is left
// as it is: false with the problem.
bool update(const std::string &path, void (*change)(kept &, int), int value, std::string &problem);

} // namespace settings_file
