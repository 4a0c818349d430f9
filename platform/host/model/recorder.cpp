/*
 * Builds the replay script in memory, as text that only grows. begin has to come first, since its
 * lines head the script; after that field compares the controller at each boundary with the state
 * last seen and writes only the differences. The scoreboard, fed with sounds by field and with
 * text by printed, supplies the comments on games and rounds. Once end has run, field and reset
 * write nothing.
 */
#include "recorder.h"

#include "button_names.h"

#include <stdio.h>

namespace {

std::string tv_name(uint32_t mode)
{
    switch (mode) {
    case 0: return "ntsc";
    case 1: return "pal";
    case 2: return "mpal";
    default: return std::to_string(mode);
    }
}

std::string button_list(uint16_t mask)
{
    std::string names;
    for (const button_name &n : button_names)
        if (mask & n.mask)
            names += (names.empty() ? "" : "+") + std::string(n.name);
    return names;
}

} // namespace

void recorder::begin(uint32_t tv_mode, int64_t clock_epoch, int64_t clock_fraction_us, const std::string &made_by,
                     time_t made_at)
{
    char when[64] = "";
    struct tm utc;
    if (gmtime_r(&made_at, &utc))
        strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
    text_ += "# tavlo recording: " + made_by + ", " + when + "\n";
    text_ += "# replay: tavlo-sim --script FILE (lines: console microseconds, then what happened)\n";
    text_ += "tv " + tv_name(tv_mode) + "\n";
    // No fraction is written for zero. The padding to six digits keeps the place value: 500 µs
    // becomes .000500.
    char fraction[16] = "";
    if (clock_fraction_us > 0)
        snprintf(fraction, sizeof fraction, ".%06lld", static_cast<long long>(clock_fraction_us % 1000000));
    text_ += "clock " + std::to_string(clock_epoch) + fraction + "\n";
}

void recorder::line(int64_t at, const std::string &what) { text_ += std::to_string(at) + " " + what + "\n"; }

void recorder::follow_game(sound_cue heard)
{
    score_.heard(heard);
    const int round = score_.round();
    if (round == round_)
        return;
    // round_ is 0 between games, so only a step away from 0 raises the game count. Going from 0 to
    // 1 and then to 2 at the start gives "game 1, round 1" and "game 1, round 2".
    const std::string game = "# game " + std::to_string(round_ ? game_ : ++game_);
    if (round)
        text_ += game + ", round " + std::to_string(round) + "\n";
    else if (reset_)
        text_ += game + " ended by Reset in round " + std::to_string(round_) + "\n";
    else if (heard == sound_cue::buzz)
        text_ += game + " lost in round " + std::to_string(round_) + "\n";
    else if (round_ == scoreboard::rounds && heard != sound_cue::off)
        text_ += game + " won\n"; // the win display's first flash
    round_ = round;
}

void recorder::field(int64_t at, bool plugged, const pad_sample &held, sound_cue heard)
{
    if (ended_)
        return;
    // Comes before the input lines, so that a new round's comment stands above the input of its
    // first boundary.
    follow_game(heard);
    // Only the named buttons reach the game from the targets' controllers.
    const uint16_t up = held_.buttons & ~held.buttons & named_buttons;
    // Going from 0x0300 to 0x0600 gives up 0x0100 and down 0x0400, each kept only if it is a named
    // button.
    const uint16_t down = held.buttons & ~held_.buttons & named_buttons;
    if (up)
        line(at, "release " + button_list(up));
    if (down)
        line(at, "press " + button_list(down));
    if (held.stick_y != held_.stick_y)
        line(at, "stick main " + std::to_string(held.stick_y));
    if (held.substick_y != held_.substick_y)
        line(at, "stick sub " + std::to_string(held.substick_y));
    if (plugged != plugged_)
        line(at, plugged ? "plug" : "unplug");
    held_ = held;
    plugged_ = plugged;
}

void recorder::reset(int64_t at)
{
    if (ended_)
        return;
    line(at, "reset");
    reset_ = true;
}

void recorder::end(int64_t at, bool game_left)
{
    if (ended_)
        return;
    // The clock applies an event before a field of the same moment, so an end line at a boundary's
    // own time would stop the replay ahead of that field. A game that left at 20000 gets its end
    // line at 20001.
    if (game_left)
        line(at + 1, "end   # the game left for the loader at " + std::to_string(at));
    else
        line(at, "end");
    ended_ = true;
}
