// tavlo_sim.cpp -- tavlo-sim's entry: settings first, then the game's main
//
// The program is linked with --wrap=main, so the start-up code enters here
// and the game's own main runs as __real_main, as a console would start it.
#include "console_stream.h"
#include "memory_faults.h"
#include "options.h"
#include "player.h"
#include "script.h"
#include "sim.h"
#include "sound_watch.h"
#include "timeline.h"
#include "trace.h"

#include <stdio.h>

extern "C" int __real_main(void);

extern "C" int __wrap_main(int argc, char **argv)
{
    std::string error;
    bool help = false;
    if (!options::parse(argc, argv, error, help)) {
        fprintf(stderr, "tavlo-sim: %s\nTry 'tavlo-sim --help'.\n", error.c_str());
        return 2;
    }
    if (help) {
        fputs(options::usage(), stdout);
        fputs(script::format_help, stdout);
        return 0;
    }
    for (const std::string &warning : sim::config().warnings)
        fprintf(stderr, "tavlo-sim: %s\n", warning.c_str());
    if (!sim::config().timeline_path.empty())
        timeline::arrange(sim::config().timeline_path);
    if (!sim::config().trace_path.empty())
        trace::open(sim::config().trace_path.c_str());
    if (!sim::config().audio_path.empty())
        sound_watch::record(sim::config().audio_path.c_str());
    if (!sim::config().autoplay.empty()) {
        player::plan plan;
        std::string unused;
        player::parse(sim::config().autoplay, plan, unused);
        plan.games = sim::config().games;
        // The player's timing is drawn from a generator seeded by the options.
        player::start(plan, static_cast<unsigned>(sim::config().clock_epoch));
    }

    memory_faults::install(sim::leave_for_loader);
    console_stream::set_echo(sim::text_written);
    __real_main();
    fprintf(stderr, "tavlo-sim: the game's main returned\n");
    return 1;
}
