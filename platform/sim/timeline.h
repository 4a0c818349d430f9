// timeline.h -- a picture of a run: what the screen showed, and when
//
// From the trace, an SVG with one lane for the board area and one for the
// message line, each a row of coloured bands, one band per picture shown;
// below them a band of what is heard, the game's sleeps, the buttons its scans saw, and the console
// text, on a time axis in seconds. Every band carries its exact times as a
// tooltip.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace timeline {

struct line {
    int64_t at;
    std::string event, args;
};

std::vector<line> read_trace(const std::string &path);
// False, with the reason, if the file cannot be written.
bool write_svg(const std::vector<line> &trace, const std::string &path, std::string &error);

// Draw the run's timeline into `path` when the run ends; makes sure a trace
// is written (into a scratch file if --trace was not given).
void arrange(const std::string &path);

} // namespace timeline
