// tavlo_sim.cpp -- tavlo-sim's entry: settings first, then the game's main
//
// The program is linked with --wrap=main, so the start-up code enters here
// and the game's own main runs as __real_main, as a console would start it.
#include "console_stream.h"
#include "memory_faults.h"
#include "options.h"
#include "script.h"
#include "sim.h"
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
    if (!sim::config().trace_path.empty())
        trace::open(sim::config().trace_path.c_str());

    memory_faults::install(sim::leave_for_loader);
    console_stream::set_echo(sim::text_written);
    __real_main();
    fprintf(stderr, "tavlo-sim: the game's main returned\n");
    return 1;
}
