// progress.h -- a long run's progress, on a terminal
//
// When standard error is a terminal and the run has taken more than a few
// seconds of real time, one line there shows the console time and the games
// begun so far, rewritten each second and cleared when the run ends.
// Without a terminal nothing is written.
#pragma once

namespace progress {

// Follow the run from now on. TAVLO_SIM_PROGRESS_MS sets the real time
// before the first line and between lines (default 3000 and 1000), for
// tests.
void start();

} // namespace progress
