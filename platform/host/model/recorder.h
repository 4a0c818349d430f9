// recorder.h -- a run's input, written as a script that plays it again
//
// From outside, only the controller's state at each field boundary and the
// moments of Reset reach the game. Written at those console microseconds,
// after the TV format and the calendar time at start, they are a tavlo-sim
// script that replays the same run. Comments say which game and round the
// lines below belong to, counted as a player counts (scoreboard.h) from
// what is heard and what the console says.
#pragma once
#include "pad_scan.h"
#include "scoreboard.h"
#include "sound_cue.h"

#include <stdint.h>
#include <time.h>

#include <string>

class recorder {
public:
    // The first lines: a comment saying who made it and when (`made_at`,
    // UTC), then the TV format and the calendar time at console time 0
    // (seconds, and microseconds past them).
    void begin(uint32_t tv_mode, int64_t clock_epoch, int64_t clock_fraction_us, const std::string &made_by, time_t made_at);
    // Field boundary at console time `at`: what controller 0 holds for the
    // boundary's sample, and what is heard then.
    void field(int64_t at, bool plugged, const pad_sample &held, sound_cue heard);
    // Text the program wrote on the console.
    void printed(const char *text, size_t length) { score_.printed(text, length); }
    // The Reset button went down at `at`.
    void reset(int64_t at);
    // The run ended at `at`; nothing is written after. When the game itself
    // left, its replay leaves at the same moment, after the moment's input
    // and field: the end line then comes a microsecond later.
    void end(int64_t at, bool game_left = false);

    // Everything written so far.
    const std::string &text() const { return text_; }
    bool ended() const { return ended_; }

private:
    void line(int64_t at, const std::string &what);
    void follow_game(sound_cue heard);

    std::string text_;
    bool ended_ = false;
    // The controller as last written.
    bool plugged_ = true;
    pad_sample held_;
    // The game and round as a player counts them.
    scoreboard score_;
    int game_ = 0;  // games begun since start-up
    int round_ = 0; // as last said, 0 between games
    bool reset_ = false;
};
