// tavlo_sim.cpp -- tavlo-sim's entry: settings first, then the game's main
//
// The program is linked with --wrap=main, so the start-up code enters here
// and the game's own main runs as __real_main, as a console would start it.
// tavlo-sim is the console model's driver that never waits: its input is
// given ahead (the script) or at field boundaries (the player).
#include "audio_file.h"
#include "console_driver.h"
#include "console_stream.h"
#include "console_text.h"
#include "memory_faults.h"
#include "options.h"
#include "output_file.h"
#include "player.h"
#include "progress.h"
#include "recording.h"
#include "script.h"
#include "sim.h"
#include "snapshot.h"
#include "timeline.h"
#include "trace.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

extern "C" int __real_main(void);

namespace {

[[noreturn]] void cannot_write_the_trace()
{
    fprintf(console_stream::host_stderr(), "tavlo-sim: cannot write the trace %s: %s\n",
            sim::config().trace_path.c_str(), trace::error().c_str());
    exit(2);
}

// A run given no input and asked for nothing says so at its end, and how to
// give it something to do.
void say_what_ran(FILE *to)
{
    const sim::settings &s = sim::config();
    if (!s.events.empty() || !s.autoplay.empty() || !s.trace_path.empty() || !s.timeline_path.empty() ||
        !s.audio_path.empty() || !s.record_path.empty())
        return;
    fprintf(to,
            "tavlo-sim: that was %lld s of console time in the attract mode, with no one at the\n"
            "controller and nothing written down. To give it something to do:\n"
            "  --autoplay win        a player plays a game (lose:R:K loses at press K of round R)\n"
            "  --script FILE         your own presses at virtual times\n"
            "  --timeline game.svg   a picture of the run, to open in a browser\n"
            "  --trace FILE, --audio FILE.wav, --snapshot TIME=FILE.png\n"
            "                        its events, its sound, its screen at a moment\n"
            "For example: tavlo-sim --autoplay win --timeline game.svg (tavlo-sim --help tells more)\n",
            static_cast<long long>(console::now() / 1000000));
}

// A signal that ends the run takes the temporary files with it: the old
// outputs stay as they were, and the program dies of the signal as usual.
void end_by_signal(int sig)
{
    remove_temporary_files();
    signal(sig, SIG_DFL);
    raise(sig);
}

void clean_up_on_signals()
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction was;
        // A signal ignored from the start (nohup) stays ignored.
        if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler == SIG_IGN)
            continue;
        struct sigaction act = {};
        act.sa_handler = end_by_signal;
        sigemptyset(&act.sa_mask);
        for (const int other : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&act.sa_mask, other);
        sigaction(sig, &act, nullptr);
    }
}

class never_waits : public console::driver {
public:
    void field(int64_t) override {}
    void moment(const console::timed_event &e) override { snapshot::write(e.path); }
    [[noreturn]] void ended(const std::string &how) override
    {
        fflush(stdout);
        fprintf(console_stream::host_stderr(), "tavlo-sim: %s at %lld us\n",
                how == "exit loader" ? "left for the loader" : "stopped", static_cast<long long>(console::now()));
        say_what_ran(console_stream::host_stderr());
        exit(recording::file_error().empty() ? 0 : 2);
    }
};

} // namespace

extern "C" int __wrap_main(int argc, char **argv)
{
    clean_up_on_signals();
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
    const sim::settings &s = sim::config();
    for (const std::string &warning : s.warnings)
        fprintf(stderr, "tavlo-sim: %s\n", warning.c_str());
    // First, so that its line is cleared before anything else is said.
    progress::start();
    // Snapshots asked for after the run ended show the last screen.
    console::on_finish([] {
        for (const console::timed_event &e : console::still_to_come())
            if (e.kind == console::timed_event::snapshot)
                snapshot::write(e.path);
    });
    // A trace that failed is reported before the timeline would draw it.
    console::on_finish([] {
        if (!trace::error().empty())
            cannot_write_the_trace();
    });
    if (!s.timeline_path.empty())
        timeline::arrange(s.timeline_path);
    if (!s.trace_path.empty() && !trace::open(s.trace_path.c_str()))
        cannot_write_the_trace();
    if (!s.audio_path.empty())
        audio_file::record(s.audio_path.c_str());
    if (!s.autoplay.empty()) {
        player::plan plan;
        std::string unused;
        player::parse(s.autoplay, plan, unused);
        plan.games = s.games;
        // The player's timing is drawn from a generator seeded by the options.
        player::start(plan, static_cast<unsigned>(console::config().clock_epoch));
    }

    // After the player, whose presses at a field boundary it records.
    if (!s.record_path.empty()) {
        recording::start("tavlo-sim", [](const std::string &what) {
            fprintf(console_stream::host_stderr(), "tavlo-sim: %s\n", what.c_str());
            fflush(console_stream::host_stderr());
        });
        if (!recording::write_to(s.record_path, error)) {
            fprintf(console_stream::host_stderr(), "tavlo-sim: cannot write the recording %s\n", error.c_str());
            exit(2);
        }
    }

    static never_waits driver;
    console::attach(driver);
    console::schedule(s.events);
    console::set_limit(s.until);
    memory_faults::install(console::leave_for_loader);
    console_stream::set_echo(console::text_written);
    __real_main();
    fprintf(stderr, "tavlo-sim: the game's main returned\n");
    return 1;
}
