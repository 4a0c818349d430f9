// scoreboard.h -- the round being played and the best score, counted as a player counts
//
// From what the screen and the console show, never from the game's state.
// A game begins with its "Sequence is" line. Round r shows r colours and
// the player repeats r; the round is repeated in full once the next round's
// first colour appears (or the win's first flash, after the fifteenth).
// "You Lost!" ends the game without it, as does "RESET!". The best score is
// the longest sequence repeated in full.
#pragma once
#include "sound_cue.h"

#include <stddef.h>

class scoreboard {
public:
    static constexpr int rounds = 15;

    // The best score kept from before, 0 to 15.
    explicit scoreboard(int best = 0);
    // What is heard now (screen_sound's update): each change to a pad's
    // tone is one colour shown, the buzz is "You Lost!".
    void heard(sound_cue cue);
    // Text the program wrote on the console, in pieces of any size.
    void printed(const char *text, size_t length);

    // The round being played, 0 between games.
    int round() const { return round_; }
    int best() const { return best_; }
    // True once after round() or best() changed.
    bool take_changed();
    // For a title bar, in `out` (size bytes, UTF-8): "tavlo · round 3 ·
    // best 2" in a game, "tavlo · best 2" between games, "tavlo" before any
    // score.
    void title(char *out, size_t size) const;

private:
    enum class phase { idle, showing, repeating };
    void line_ended();
    void set(int round, int best);

    phase phase_ = phase::idle;
    int round_ = 0, best_ = 0;
    int colours_ = 0; // shown or repeated so far in this phase
    sound_cue last_ = sound_cue::off;
    bool changed_ = true;
    char line_[16] = {}; // the start of the current console line
    size_t line_length_ = 0;
};
