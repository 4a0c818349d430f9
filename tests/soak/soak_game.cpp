// The game module, compiled into the soak, with its controller scans routed
// through the harness's check of the game state.
#define main tavlo_soak_game_main
#include "../../source/main.cpp"
#undef main

#include "soak_harness.h"

extern "C" void __real__Z12PAD_ScanPadsv(void);

extern "C" void __wrap__Z12PAD_ScanPadsv(void)
{
    // A scan with a game in progress is step 2 of a round-loop iteration:
    // since the iteration's top only a new game's set-up can have run.
    if (ingame == TRUE) {
        soak::top_of_iteration();
        soak::round_loop_scan();
    }
    __real__Z12PAD_ScanPadsv();
    soak::scan_taken();
}
