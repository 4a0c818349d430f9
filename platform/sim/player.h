// player.h -- a player at the controller: reads the screen, presses buttons
//
// The player sees what a person sees: the console's text (the "Sequence is"
// line of each game), what the board area and the message line show, and
// it acts through controller 0's buttons only, at field boundaries. It
// starts each game with A, watches the demonstration until the round's
// colours have all been shown, then repeats them with human hold times and
// pauses. After its games it lets the attract mode run for a second and
// ends the run.
#pragma once
#include <string>

namespace player {

struct plan {
    bool active = false;
    int lose_round = 0; // 0: win; else lose at press lose_step of this round
    int lose_step = 0;  // both counted from 1
    int games = 1;
};

// "win" or "lose:R:K" (1 <= K <= R <= 15). False with a message if bad.
bool parse(const std::string &text, plan &p, std::string &error);

// Start playing by the plan: hooks the clock's fields and the console text.
void start(const plan &p, unsigned seed);

} // namespace player
