// options.h -- tavlo's command line
#pragma once
#include <stdint.h>

#include "script.h"

#include <optional>
#include <string>

namespace options {

struct settings {
    uint32_t tv_mode = 0;    // VI_NTSC, VI_PAL or VI_MPAL
    bool tv_given = false;   // --tv was given (it wins over the script's)
    int scale = 0;           // window size in 640 x 480 steps; 0: as the screen allows
    std::string timing_log;  // empty: none
    bool mute = false;       // start with the sound off
    std::string script;      // empty: the player's input
    std::string trace;       // empty: none
    std::string record;      // empty: none (F9 still saves one)
    std::optional<script::calendar> clock; // calendar time at start
    int volume = -1;         // 0 to 100 for this run; -1: the kept one
    bool console_text = false; // the console's text on the picture for this run
    int speed = 1;           // a script's replay at this many times real time; 0: max
    bool help = false;
};

// On a bad argument, false with a message.
bool parse(int argc, char **argv, settings &s, std::string &error);
const char *usage();

} // namespace options
