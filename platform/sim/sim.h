// sim.h -- the simulated console's settings: the driver that never waits
//
// tavlo-sim runs the game on the console model (host/model) as fast as the
// host allows: its input comes from the script and the player, given at
// console moments; it never waits for real time.
#pragma once
#include "console_clock.h"

#include <stdint.h>

#include <string>
#include <vector>

namespace sim {

struct settings {
    int64_t until = 600'000'000;             // the run ends here at the latest (µs)
    std::string trace_path;                  // empty: no trace
    std::vector<console::timed_event> events; // script and snapshots
    std::string autoplay;                    // empty: no player; else win or lose:R:K
    int games = 1;                           // games the player plays
    std::string timeline_path;               // empty: no timeline picture
    std::string audio_path;                  // empty: no sound file
    std::string record_path;                 // empty: no recording file
    std::vector<std::string> warnings;       // said on stderr before the run
};

settings &config();

} // namespace sim
