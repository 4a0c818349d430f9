// soak_harness.h -- one console power-on of random play, with checks
//
// Runs in a child process: the game module from start-up, fed random
// presses, stick moves, Start, Reset and unplugging at random moments, until
// the game leaves or the planned number of games is over. It checks the
// game state at the top of every round-loop iteration against what the
// board showed, that every game ends in the win or the loss display (or a
// clean exit), and that no picture was drawn outside its place.
#pragma once
#include <stdint.h>

#include <string>

namespace soak {

struct tally {
    int games = 0, wins = 0, losses = 0, left_by_start = 0, left_by_reset = 0;
    int64_t iterations = 0;
};

// Play one power-on with this seed; never returns. The outcome goes to `fd`
// as one line: "ok <games> <wins> <losses> <start> <reset> <iterations>" or
// "fail <what>". A careful player presses only the right colours, once each,
// and neither Start nor Reset: its two games are won.
[[noreturn]] void power_on(uint64_t seed, int fd, bool careful);

// Called by the wrapped controller scan while a game is in progress.
void top_of_iteration();
// Called by the wrapped controller scan before a round-loop scan, and after
// every scan.
void round_loop_scan();
void scan_taken();

} // namespace soak
