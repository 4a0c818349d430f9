// script.h -- input scripts: what happens to the controller and when
#pragma once
#include "sim.h"

#include <string>
#include <vector>

namespace script {

// Text of the format, for --help.
extern const char *format_help;

// The latest virtual time a script or an option can name (µs), and the
// largest script file.
constexpr int64_t max_time = 9'000'000'000'000'000;
constexpr size_t max_size = size_t(16) << 20;

// A time such as 1.5s, 250ms, 1500us or 1500 (microseconds), up to
// max_time. False if bad.
bool parse_time(const std::string &text, int64_t &us);
// Button names joined with '+' (A+B): their mask. False if bad.
bool parse_buttons(const std::string &text, int &mask);
// Append the file's events; on a bad line, false with "FILE:LINE: problem".
bool load(const std::string &path, std::vector<sim::timed_event> &events, std::string &error);
// The same for a script's text, its lines named after `name`.
bool parse(const std::string &text, const std::string &name, std::vector<sim::timed_event> &events, std::string &error);

} // namespace script
