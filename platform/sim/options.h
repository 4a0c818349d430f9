// options.h -- tavlo-sim's command line
#pragma once
#include <string>

namespace options {

// Fill the settings from the command line. On a bad argument, false with a
// message; `help` is set when --help was asked for.
bool parse(int argc, char **argv, std::string &error, bool &help);
const char *usage();

} // namespace options
