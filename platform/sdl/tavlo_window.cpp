// tavlo_window.cpp -- tavlo's entry: options and window first, then the game
//
// The program is linked with --wrap=main, so the start-up code enters here.
// The game's own main runs as __real_main on the console model, on this
// thread; the window is the model's driver (field_pace.h), which waits for
// each field boundary's real moment and there shows the framebuffer and
// takes the controls.
#include "console_stream.h"
#include "console_text.h"
#include "display_events.h"
#include "event_loop.h"
#include "field_pace.h"
#include "memory_faults.h"
#include "options.h"
#include "presentation.h"
#include "recording.h"
#include "screen.h"
#include "screen_sound.h"
#include "screen_watch.h"
#include "script.h"
#include "sound.h"
#include "volume.h"
#include "timing_log.h"
#include "trace.h"
#include "trace_events.h"
#include "video.h"

#include <SDL.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <string>

extern "C" int __real_main(void);

namespace {

void on_stop_signal(int) { event_loop::stop(0); }

void catch_stop_signals()
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before;
        // A shell that started us in the background ignores Ctrl+C for us,
        // as nohup ignores the terminal's hangup.
        if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(sig, &sa, nullptr);
    }
}

// Only drivers that show a window to someone: SDL would otherwise fall
// back to drawing off screen. SDL_VIDEODRIVER still chooses when set.
void prefer_real_displays()
{
    std::string drivers;
    if (getenv("DISPLAY"))
        drivers += "x11,";
    if (getenv("WAYLAND_DISPLAY"))
        drivers += "wayland,";
    drivers += "KMSDRM";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

// What stands in the way of a window, in the user's terms (the video
// driver's message names the last driver tried, which tells them nothing).
std::string missing_display()
{
    const char *x = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    if (!x && !wayland)
        return "no display to open a window on (DISPLAY is not set)";
    return std::string("cannot open a window on the display ") + (x ? x : wayland);
}

// The simulated console, from the repository's root or as installed.
constexpr const char *without_display = TAVLO_SIM_COMMAND " runs the game without one";

std::string timing_log_path, trace_path;

// The program's end, at once: the outputs closed, the window and the sound too.
[[noreturn]] void finish(int status)
{
    // The game's stderr is the console's by now.
    FILE *err = console_stream::host_stderr();
    std::string error;
    // Ended by the window (Esc, closed, a signal): the recording ends here too.
    recording::end();
    if (!recording::file_error().empty() || volume::not_kept())
        status = 2;
    trace::close();
    if (!trace::error().empty()) {
        fprintf(err, "tavlo: cannot write the trace %s: %s\n", trace_path.c_str(), trace::error().c_str());
        status = 2;
    }
    sound::report();
    if (!timing_log::close(status == 0, error)) {
        fprintf(err, "tavlo: cannot write the timing log %s: %s\n", timing_log_path.c_str(), error.c_str());
        status = 2;
    }
    sound::close();
    screen::close();
    SDL_Quit();
    fflush(stdout);
    fflush(stderr);
    fflush(err);
    // The game may be anywhere, in a sleep or a draw: the process ends
    // without exit's clean-ups (nor the leak check, which would count what
    // the system libraries keep).
    _exit(status);
}


// The console as the options and the script set it up, and the script's
// input given ahead. False with a message for a script that cannot be read.
bool power_on(const options::settings &opts, std::string &error)
{
    console::settings &machine = console::config();
    machine.tv_mode = opts.tv_mode;
    script::directives found;
    std::vector<console::timed_event> events;
    if (!opts.script.empty() && !script::load(opts.script, events, found, error))
        return false;
    if (found.cut_line)
        fprintf(stderr, "tavlo: %s:%d: the last line has no line end (cut short?) and is left out\n", opts.script.c_str(),
                found.cut_line);
    if (found.tv_mode && !opts.tv_given)
        machine.tv_mode = *found.tv_mode;
    // A scripted run starts from tavlo-sim's calendar time, so it draws the
    // same sequences; a game played by hand from the real one (at start).
    if (const std::optional<script::calendar> &at = opts.clock ? opts.clock : found.clock) {
        machine.clock_epoch = at->seconds;
        machine.clock_fraction_us = at->fraction_us;
    }
    for (const console::timed_event &e : events)
        if (e.kind != console::timed_event::snapshot)
            console::schedule({e});
    return true;
}

// The console's text as the game writes it, its tail kept: the game prints
// RESET! just before Reset leaves for the loader, and nothing before Start.
std::string text_tail;
void echo(const char *text, size_t length)
{
    console::text_written(text, length);
    text_tail.append(text, length);
    if (text_tail.size() > 16)
        text_tail.erase(0, text_tail.size() - 16);
}

// There is no loader here: leaving for it ends the program, said in a line.
void say_why_it_ends()
{
    if (console::ending() != trace_events::exit_loader)
        return;
    const bool reset = text_tail.size() >= 7 && text_tail.compare(text_tail.size() - 7, 7, "RESET!\n") == 0;
    console_stream::note("tavlo: %s left the game for the console's loader, so the program ends\n",
                         reset ? "Reset" : "Start");
}

} // namespace

extern "C" int __wrap_main(int argc, char **argv)
{
    options::settings opts;
    std::string error;
    if (!options::parse(argc, argv, opts, error)) {
        fprintf(stderr, "tavlo: %s\nTry 'tavlo --help'.\n", error.c_str());
        return 2;
    }
    if (opts.help) {
        fputs(options::usage(), stdout);
        return 0;
    }
    timing_log_path = opts.timing_log;
    if (!opts.timing_log.empty() && !timing_log::open(opts.timing_log.c_str(), error)) {
        fprintf(stderr, "tavlo: cannot write the timing log %s: %s\n", opts.timing_log.c_str(), error.c_str());
        return 2;
    }
    if (!power_on(opts, error)) {
        fprintf(stderr, "tavlo: %s\n", error.c_str());
        return 2;
    }
    timing_log::mark("start");

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The picture changes a few times a second at most: drawing it on the
    // processor starts in a fraction of the time a GL context takes, and
    // needs no GL driver. SDL_RENDER_DRIVER still chooses when set.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    prefer_real_displays();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "tavlo: %s; %s\n", missing_display().c_str(), without_display);
        finish(1);
    }
    // On X11 the window's pixels go straight to the server.
    if (strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    timing_log::mark("sdl-init");
    const bool pal = console::config().tv_mode == VI_PAL;
    if (!screen::open(opts.scale, pal ? 528 : 480, error)) {
        fprintf(stderr, "tavlo: cannot open a window (%s); %s\n", error.c_str(), without_display);
        finish(1);
    }
    display_events::watch(screen::window());
    timing_log::mark("window");
    // Without controller support the keyboard still plays.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    timing_log::mark("controllers");
    volume::start(opts.volume);
    presentation::start(opts.console_text);
    // Sound follows console time only at real time.
    if (opts.speed == 1)
        sound::open(opts.mute);
    else
        console_stream::note("tavlo: no sound at --speed %s; the game plays silently\n",
                             opts.speed == 0 ? "max" : std::to_string(opts.speed).c_str());
    timing_log::mark("sound");
    trace_path = opts.trace;
    if (!opts.trace.empty() && !trace::open(opts.trace.c_str())) {
        fprintf(stderr, "tavlo: cannot write the trace %s: %s\n", opts.trace.c_str(), trace::error().c_str());
        finish(2);
    }
    event_loop::open_controllers();
    catch_stop_signals();
    memory_faults::install(console::leave_for_loader);
    console_stream::set_echo(echo);
    console::on_finish(say_why_it_ends);
    if (!opts.clock && opts.script.empty()) {
        timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        console::config().clock_epoch = ts.tv_sec;
        console::config().clock_fraction_us = ts.tv_nsec / 1000;
    }
    screen_sound::prepare();
    screen_watch::prepare();
    // What reaches the console from here on, for F9 and --record.
    recording::start("the window", [](const std::string &what) { console_stream::note("tavlo: %s\n", what.c_str()); });
    if (!opts.record.empty() && !recording::write_to(opts.record, error)) {
        fprintf(stderr, "tavlo: cannot write the recording %s\n", error.c_str());
        finish(2);
    }
    console::attach(field_pace::driver());
    static_assert(field_pace::as_fast_as_possible == 0, "--speed max is 0");
    field_pace::start(!opts.script.empty(), opts.speed, finish);
    __real_main();
    fprintf(console_stream::host_stderr(), "tavlo: the game's main returned\n");
    finish(1);
}
