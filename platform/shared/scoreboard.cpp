// scoreboard.cpp -- the round and the best score from what is shown
#include "scoreboard.h"

#include <stdio.h>

namespace {

bool starts_with(const char *line, size_t length, const char *prefix)
{
    size_t k = 0;
    // The line has no terminating zero, so its length is checked before each character.
    for (; prefix[k]; k++)
        if (k >= length || line[k] != prefix[k])
            return false;
    return true;
}

bool is_pad(sound_cue cue) { return cue != sound_cue::off && cue != sound_cue::buzz; }

} // namespace

scoreboard::scoreboard(int best) : best_(best < 0 ? 0 : best > rounds ? rounds : best) {}

void scoreboard::set(int round, int best)
{
    if (round != round_ || best != best_)
        changed_ = true;
    round_ = round;
    best_ = best;
}

void scoreboard::heard(sound_cue cue)
{
    // A held tone counts once. Silence also updates last_, so the same pad heard again after a gap
    // counts as a new colour.
    const bool new_colour = is_pad(cue) && cue != last_;
    last_ = cue;
    if (cue == sound_cue::buzz) {
        phase_ = phase::idle;
        set(0, best_);
        return;
    }
    if (!new_colour || phase_ == phase::idle)
        return;
    if (phase_ == phase::showing) {
        // In round 3 the third colour shown ends the showing and restarts the count for the
        // player.
        if (++colours_ == round_) {
            phase_ = phase::repeating;
            colours_ = 0;
        }
        return;
    }
    // In round 3 the player's three colours bring the count to 3; the fourth proves the round
    // complete and falls through.
    if (colours_ < round_) {
        colours_++;
        return;
    }
    // All repeated, and the game goes on: the round was repeated in full.
    const int best = round_ > best_ ? round_ : best_;
    if (round_ == rounds) {
        phase_ = phase::idle;
        set(0, best);
        return;
    }
    phase_ = phase::showing;
    // The colour that proved the last round is also the first of this one, so the count starts at
    // 1, not 0.
    colours_ = 1;
    set(round_ + 1, best);
}

void scoreboard::printed(const char *text, size_t length)
{
    for (size_t k = 0; k < length; k++) {
        // Matching waits for the newline, so a line may arrive split anywhere. Characters past the
        // 16 kept are dropped, which is enough for the longest prefix tested, 12 characters.
        if (text[k] == '\n') {
            line_ended();
            line_length_ = 0;
        } else if (line_length_ < sizeof line_) {
            line_[line_length_++] = text[k];
        }
    }
}

void scoreboard::line_ended()
{
    if (starts_with(line_, line_length_, "Sequence is ")) {
        phase_ = phase::showing;
        // Unlike later rounds, round 1 starts before its colour is heard, so the count starts at
        // 0.
        colours_ = 0;
        // The board is unlit when a game begins.
        last_ = sound_cue::off;
        set(1, best_);
    } else if (starts_with(line_, line_length_, "RESET!")) {
        phase_ = phase::idle;
        set(0, best_);
    }
}

bool scoreboard::take_changed()
{
    const bool c = changed_;
    changed_ = false;
    return c;
}

void scoreboard::title(char *out, size_t size) const
{
    if (round_ > 0)
        snprintf(out, size, "tavlo \u00b7 round %d \u00b7 best %d", round_, best_);
    else if (best_ > 0)
        snprintf(out, size, "tavlo \u00b7 best %d", best_);
    else
        snprintf(out, size, "tavlo");
}
