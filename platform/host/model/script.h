// script.h -- input scripts: what happens to the controller and when
#pragma once
#include "console_clock.h"

#include <optional>
#include <string>
#include <vector>

namespace script {

// Text of the format, for --help.
extern const char *format_help;

// The latest virtual time a script or an option can name (µs), and the
// largest script file.
constexpr int64_t max_time = 9'000'000'000'000'000;
constexpr size_t max_size = size_t(16) << 20;

// The largest calendar time at start (seconds since 1970): the clock plus a
// run's longest time still fits the C library's time.
constexpr int64_t max_clock = 9'000'000'000'000'000'000;

// What a script says about the run itself: its directives, each with the
// place that gives it ("FILE:LINE"), and a last line left out for having no
// line end.
// A calendar time: seconds since 1970 and microseconds past that second.
struct calendar {
    int64_t seconds = 0;
    int64_t fraction_us = 0;
    bool operator==(const calendar &) const = default;
};

struct directives {
    size_t bytes = 0; // the script file's size
    std::optional<uint32_t> tv_mode;
    std::string tv_where;
    std::optional<calendar> clock;
    std::string clock_where;
    int cut_line = 0; // 0: none
};

// A time such as 1.5s, 250ms, 1500us or 1500 (microseconds), up to
// max_time. False if bad.
bool parse_time(const std::string &text, int64_t &us);
// Button names joined with '+' (A+B): their mask. False if bad.
bool parse_buttons(const std::string &text, int &mask);
// A TV format: ntsc, pal, mpal, or a number as VIDEO_GetCurrentTvMode
// reports it. False if bad.
bool parse_tv(const std::string &text, uint32_t &mode);
// Seconds since 1970 (digits, up to max_clock), with up to six digits of a
// fraction after a point. False if bad.
bool parse_clock(const std::string &text, calendar &at);

// Append the file's events and fill its directives; on a bad line, false
// with "FILE:LINE: problem". A file of more than `limit` bytes is refused
// (less than max_size: what is left of a bound over several scripts).
bool load(const std::string &path, std::vector<console::timed_event> &events, directives &found, std::string &error,
          size_t limit = max_size);
// A script's word as a message shows it: control bytes and bytes past
// ASCII as \xNN, and cut after 80 characters ("...").
std::string shown(const std::string &word);
// The same for a script's text, its lines named after `name`.
bool parse(const std::string &text, const std::string &name, std::vector<console::timed_event> &events, directives &found,
           std::string &error);
// The same, the directives checked and left aside.
bool parse(const std::string &text, const std::string &name, std::vector<console::timed_event> &events, std::string &error);

} // namespace script
