// tavlo_window.cpp -- tavlo's entry: options and window first, then the game
//
// The program is linked with --wrap=main, so the start-up code enters here.
// The game's own main runs as __real_main on a thread of its own, as on the
// console; this thread opens the window and runs the event loop, which
// samples the controls and shows the framebuffer once a field.
#include "event_loop.h"
#include "field_clock.h"
#include "memory_faults.h"
#include "options.h"
#include "screen.h"
#include "sound.h"
#include "timing_log.h"
#include "video.h"
#include "video_output.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

extern "C" int __real_main(void);

namespace {

// In place of the loader's return entry, on the game's thread: the program
// ends, and the game goes no further.
[[noreturn]] void leave_for_loader()
{
    event_loop::stop(0);
    for (;;)
        pause();
}

void *game_thread(void *)
{
    sound::on_game_thread();
    __real_main();
    fprintf(stderr, "tavlo: the game's main returned\n");
    event_loop::stop(1);
    return nullptr;
}

void on_stop_signal(int) { event_loop::stop(0); }

void catch_stop_signals()
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    for (const int sig : {SIGINT, SIGTERM}) {
        struct sigaction before;
        // A shell that started us in the background ignores Ctrl+C for us.
        if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(sig, &sa, nullptr);
    }
}

// The game thread never sees the stop signals, so they always reach the
// event loop and never cut a sleep of the game's short.
bool start_game()
{
    sigset_t stop_signals, before;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, &before);
    pthread_t thread;
    const bool started = pthread_create(&thread, nullptr, game_thread, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (started)
        pthread_detach(thread);
    return started;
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

// The simulated console, as the README names it from the repository's root.
constexpr const char *without_display = "build/platform/sim/tavlo-sim runs the game without one";

std::string timing_log_path;

[[noreturn]] void finish(int status)
{
    std::string error;
    if (!timing_log::close(status == 0, error)) {
        fprintf(stderr, "tavlo: cannot write the timing log %s: %s\n", timing_log_path.c_str(), error.c_str());
        status = 2;
    }
    sound::close();
    screen::close();
    SDL_Quit();
    fflush(stdout);
    fflush(stderr);
    // The game thread may be anywhere, in a sleep or a draw: end it with
    // the process, without running exit's clean-ups under its feet (nor
    // the leak check, which would count what the system libraries keep).
    _exit(status);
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
    const bool pal = opts.tv_mode == VI_PAL;
    if (!screen::open(opts.scale, pal ? 528 : 480, error)) {
        fprintf(stderr, "tavlo: cannot open a window (%s); %s\n", error.c_str(), without_display);
        finish(1);
    }
    timing_log::mark("window");
    // Without controller support the keyboard still plays.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    timing_log::mark("controllers");
    sound::open(opts.mute);
    timing_log::mark("sound");
    video_output::set_tv_mode(opts.tv_mode);
    fields::start(pal);
    memory_faults::install(leave_for_loader);
    catch_stop_signals();
    if (!start_game()) {
        fprintf(stderr, "tavlo: cannot start the game's thread\n");
        finish(1);
    }
    finish(event_loop::run());
}
