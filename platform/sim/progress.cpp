/*
 * Counts games from the console's text and, from a field hook, rewrites one status line on the
 * terminal, paced by the host's monotonic clock and not by console time. start() registers the
 * hooks only when standard error is a terminal, and the finish hook erases the line if one was
 * drawn.
 */
#include "progress.h"

#include "console_clock.h"
#include "console_stream.h"
#include "console_text.h"

#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace progress {
namespace {

FILE *out = nullptr;
int64_t next_ns = 0;             // real time of the next line
int64_t period_ns = 1000000000; // between lines
bool shown = false;
int games = 0;
std::string line; // the console's text since its last line end
const std::string game_begins = "Sequence is ";

int64_t real_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void on_text(const char *text, size_t length)
{
    for (size_t k = 0; k < length; k++) {
        if (text[k] != '\n') {
            // Keeps at most the 12 characters of game_begins, so the comparison at the line end
            // tests how the line starts, even when the text arrives in pieces.
            if (line.size() < game_begins.size())
                line += text[k];
            continue;
        }
        if (line == game_begins)
            games++;
        line.clear();
    }
}

void on_field(int64_t at)
{
    // The clock is read every 32nd field only: a run goes through thousands
    // a second.
    if (console::fields_passed() % 32 != 0)
        return;
    const int64_t now = real_ns();
    if (now < next_ns)
        return;
    next_ns = now + period_ns;
    const long long s = at / 1000000;
    // For s = 3725 this shows 1:02:05. The leading codes return to the first column and clear the
    // previous line, which may have been longer.
    fprintf(out, "\r\033[Ktavlo-sim: %lld:%02lld:%02lld of console time, %d game%s", s / 3600, s / 60 % 60, s % 60,
            games, games == 1 ? "" : "s");
    fflush(out);
    shown = true;
}

} // namespace

void start()
{
    out = console_stream::host_stderr();
    if (!isatty(fileno(out)))
        return;
    int64_t after_ns = 3000000000;
    if (const char *given = getenv("TAVLO_SIM_PROGRESS_MS"))
        after_ns = period_ns = atoll(given) * 1000000;
    next_ns = real_ns() + after_ns;
    console::on_text(on_text);
    console::on_field(on_field);
    console::on_finish([] {
        if (shown)
            fputs("\r\033[K", out);
        fflush(out);
    });
}

} // namespace progress
