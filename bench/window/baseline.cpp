// window_baseline -- the floor for the window benchmark: a 640 x 480
// Y'CbCr 4:2:2 buffer shown in an SDL window at 59.94 fields a second, and
// nothing else. Same window size and renderer as tavlo.
//
//   window_baseline [--timing-log FILE]
// ends on closing the window, SIGINT or SIGTERM.
#include "field_rate.h"

#include <SDL.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <vector>

namespace {

// Handlers only set this flag, and the loop in main reads it once per field.
volatile sig_atomic_t stopping = 0;
int log_fd = -1;

int64_t now_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Appends one line such as "vsync 81234567890", in nanoseconds of the monotonic clock. It goes out
// through write() at once, with no stdio buffer to lose; without a log it does nothing.
void mark(const char *what)
{
    if (log_fd < 0)
        return;
    char line[64];
    const int n = snprintf(line, sizeof line, "%s %lld\n", what, static_cast<long long>(now_ns()));
    if (n > 0)
        (void)!write(log_fd, line, static_cast<size_t>(n));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && strcmp(argv[1], "--timing-log") == 0)
        log_fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    mark("start");
    // Hints are read during SDL's setup, so they come before SDL_Init. Without this one SDL would
    // catch SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    signal(SIGINT, [](int) { stopping = 1; });
    signal(SIGTERM, [](int) { stopping = 1; });
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "window_baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window *window = SDL_CreateWindow("window_baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer *renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture *texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_YUY2, SDL_TEXTUREACCESS_STREAMING, 640, 480) : nullptr;
    // A null window or renderer leaves the texture null too, so this one test covers all three.
    if (!texture) {
        fprintf(stderr, "window_baseline: %s\n", SDL_GetError());
        return 1;
    }
    // Full range: luma 0 is black and 128 mid grey.
    SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_JPEG);
    // Black, with a grey band so there is something to see.
    std::vector<uint8_t> buffer(640 * 480 * 2);
    // Four bytes hold two pixels as Y, Cb, Y, Cr; chroma 128 means no colour.
    for (size_t i = 0; i < buffer.size(); i += 4) {
        // A row is 1280 bytes, so i / 1280 is the row: rows 0-19, 120-139, 240-259 and 360-379 are
        // grey.
        const bool band = (i / 1280) % 120 < 20;
        buffer[i] = buffer[i + 2] = band ? 128 : 0;
        buffer[i + 1] = buffer[i + 3] = 128;
    }

    const int64_t start = now_ns();
    bool first = true;
    for (int64_t field = 1; !stopping; field++) {
        // Counted from the start, not from the last wake, so a late field does not delay the ones
        // after it.
        const int64_t at = start + field_rate::boundary(field_rate::ntsc, field, 1'000'000'000);
        const timespec ts = {static_cast<time_t>(at / 1'000'000'000), static_cast<long>(at % 1'000'000'000)};
        // A signal cuts the sleep short; going round again tests the flag before anything is
        // drawn.
        if (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
            continue;
        mark("vsync");
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT)
                stopping = 1;
        SDL_UpdateTexture(texture, nullptr, buffer.data(), 1280);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (first) {
            mark("first-frame");
            first = false;
        }
    }
    SDL_Quit();
    return 0;
}
