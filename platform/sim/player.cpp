/*
 * Plays games through controller 0 with a small state machine that advances at field boundaries.
 * start() keeps the plan, seeds the generator and hooks two callbacks: on_text gathers console
 * output and picks out the sequence line, on_field reads the screen and moves from phase to phase.
 * Both work on the one player_state behind me(). The text says what to press and the screen says
 * when; a demonstration that disagrees with the text is reported, and play goes on by the text.
 */
#include "player.h"

#include "console_stream.h"
#include "pad.h"
#include "screen_layout.h"
#include "screen_watch.h"
#include "console_clock.h"
#include "console_input.h"
#include "console_text.h"

#include <stdio.h>
#include <stdlib.h>

#include <random>

namespace player {
namespace {

// Pad by colour code '0' to '3': the lit board it shows and its button.
constexpr const char *lit_board[4] = {"tavlored", "tavlogreen", "tavloblue", "tavloyellow"};
constexpr uint16_t button[4] = {PAD_BUTTON_Y, PAD_BUTTON_X, PAD_BUTTON_B, PAD_BUTTON_A};
constexpr const char *colour_name[4] = {"red", "green", "blue", "yellow"};
// The length of a full sequence, and so the number of presses in the last round.
constexpr int rounds = 15;
const std::string sequence_prefix = "Sequence is ";

enum class phase {
    wait_prompt,   // until "Press A to Start" shows
    start_press,   // about to press A
    wait_sequence, // A pressed, until the sequence line appears
    watch,         // counting the demonstrated pads
    press,         // about to press the next colour
    echo,          // until the pressed pad has lit and gone dark
    game_over,     // until the attract mode is back
    leaving,       // the games are over; the run ends soon
};

struct player_state {
    plan p;
    std::mt19937 rng;
    phase now = phase::wait_prompt;
    std::string line;     // console text since the last newline
    std::string sequence; // the latest game's 15 codes
    // Raised by on_text and lowered when wait_sequence takes it up.
    bool new_sequence = false;
    int round = 0;       // 1 to 15
    int shown = 0;       // pads lit so far in this round's demonstration
    int step = 0;        // presses made so far in this round
    // Whether a pad was lit at the previous field, so that one staying lit over many fields counts
    // once.
    bool was_lit = false;
    uint16_t held = 0; // the button we hold, 0 for none
    int64_t release_at = 0;
    int64_t act_at = 0;
    int64_t pressed_at = 0;
    int pressed_pad = 0;
    bool echo_lit = false;
    bool wrong = false;
    int games_done = 0;
};

player_state &me()
{
    static player_state s;
    return s;
}

int64_t between(int64_t lo_ms, int64_t hi_ms)
{
    // Takes milliseconds and gives microseconds, both ends included: between(120, 180) gives
    // 120000 to 180000 in steps of 1000. Each draw moves the shared generator on, so the order of
    // calls matters for repeating a run.
    return std::uniform_int_distribution<int64_t>(lo_ms, hi_ms)(me().rng) * 1000;
}

int pad_shown(const std::string &board)
{
    for (int k = 0; k < 4; k++)
        if (board == lit_board[k])
            return k;
    return -1;
}

// There is room for one held mask, so callers wait until held is 0; a second press before that
// would lose track of the first button.
void press(uint16_t mask, int64_t t)
{
    player_state &s = me();
    s.held = mask;
    s.pressed_at = t;
    s.release_at = t + between(120, 180);
    console::pad0().held.buttons = static_cast<uint16_t>(console::pad0().held.buttons | mask);
}

void release()
{
    player_state &s = me();
    // Clears just our own bits; other buttons set on the controller stay down.
    console::pad0().held.buttons = static_cast<uint16_t>(console::pad0().held.buttons & ~s.held);
    s.held = 0;
}

void on_text(const char *text, size_t length)
{
    player_state &s = me();
    // Text may come in pieces, so an unfinished line is kept for the next call.
    for (size_t k = 0; k < length; k++) {
        if (text[k] != '\n') {
            s.line += text[k];
            continue;
        }
        // The prefix must open the line and 15 codes must follow, so the indexing by step and by
        // shown below stays inside the string.
        if (s.line.rfind(sequence_prefix, 0) == 0 && s.line.size() >= sequence_prefix.size() + rounds) {
            s.sequence = s.line.substr(sequence_prefix.size(), rounds);
            s.new_sequence = true;
        }
        s.line.clear();
    }
}

void on_field(int64_t t)
{
    player_state &s = me();
    const std::string &board = screen_watch::showing(screen_layout::board.name);
    const std::string &message = screen_watch::showing(screen_layout::message.name);
    const int lit = pad_shown(board);

    // Done before the switch, so a phase that waits for held to be 0 can go on in this same field.
    if (s.held && t >= s.release_at)
        release();

    switch (s.now) {
    case phase::wait_prompt:
        if (message == "starttext") {
            s.act_at = t + between(300, 700);
            s.now = phase::start_press;
        }
        break;
    case phase::start_press:
        if (t >= s.act_at && !s.held) {
            press(PAD_BUTTON_A, t);
            s.act_at = t + 3000000; // try again if no game has begun by then
            s.now = phase::wait_sequence;
        }
        break;
    case phase::wait_sequence:
        if (s.new_sequence) {
            s.new_sequence = false;
            s.round = 1;
            s.shown = 0;
            s.was_lit = false;
            s.now = phase::watch;
            break;
        }
        // With the title still showing, the press did not start a game. act_at has passed already,
        // so start_press presses again at the next field.
        if (t >= s.act_at && !s.held && message == "starttext")
            s.now = phase::start_press;
        break;
    case phase::watch:
        // Counts the change from dark to lit, so the same colour twice in a row counts as two when
        // the board goes dark between.
        if (lit >= 0 && !s.was_lit) {
            if (s.shown < rounds && s.sequence[s.shown] != '0' + lit)
                fprintf(console_stream::host_stderr(),
                        "tavlo-sim: player: round %d showed %s where the sequence line says %s\n", s.round,
                        colour_name[lit], colour_name[(s.sequence[s.shown] - '0') & 3]);
            s.shown++;
        }
        // In round 3 this waits for the third pad to light and then for the unlit board, so no
        // press falls into the demonstration.
        if (s.shown >= s.round && board == "tavlo") {
            s.step = 0;
            s.act_at = t + between(250, 450);
            s.now = phase::press;
        }
        break;
    case phase::press:
        if (t >= s.act_at && !s.held) {
            // The mask keeps the index within the four pads whatever character the line held.
            int pad = (s.sequence[s.step] - '0') & 3;
            // lose_step counts from 1 and step from 0: lose:3:2 goes wrong in round 3 when step is
            // 1. A winning plan has lose_round 0, which matches no round.
            s.wrong = s.p.lose_round == s.round && s.p.lose_step == s.step + 1;
            if (s.wrong)
                pad = (pad + 1) % 4;
            s.pressed_pad = pad;
            s.echo_lit = false;
            press(button[pad], t);
            s.now = phase::echo;
        }
        break;
    case phase::echo:
        if (lit == s.pressed_pad) {
            s.echo_lit = true;
        } else if (board == "tavlo" && s.echo_lit) {
            s.step++;
            // Tested before the end of the round: the 15th press of round 15 ends the game and
            // must not open a round 16.
            if (s.wrong || s.step == rounds) {
                s.now = phase::game_over;
            } else if (s.step == s.round) {
                s.round++;
                s.shown = 0;
                s.now = phase::watch;
            } else {
                s.act_at = t + between(150, 400);
                s.now = phase::press;
            }
        } else if (!s.echo_lit && !s.held && t >= s.pressed_at + 2000000) {
            // The press was not taken (another button went down with it):
            // press again.
            s.act_at = t;
            s.now = phase::press;
        }
        break;
    case phase::game_over:
        if (message == "starttext") {
            if (++s.games_done == s.p.games) {
                s.act_at = t + 1000000;
                s.now = phase::leaving;
            } else {
                s.act_at = t + between(300, 700);
                s.now = phase::start_press;
            }
        }
        break;
    case phase::leaving:
        if (t >= s.act_at)
            console::finish("end autoplay");
        break;
    }
    // Updated after the switch, which compares with the field before.
    s.was_lit = lit >= 0;
}

// Accepts a whole decimal number from lo to hi. Trailing characters leave *end non-zero, and
// strtol clamps a huge number to the limits of long, which the range test refuses. value is
// untouched on failure.
bool number(const std::string &text, int lo, int hi, int &value)
{
    char *end = nullptr;
    const long n = strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || n < lo || n > hi)
        return false;
    value = static_cast<int>(n);
    return true;
}

} // namespace

bool parse(const std::string &text, plan &p, std::string &error)
{
    p.active = true;
    if (text == "win") {
        p.lose_round = p.lose_step = 0;
        return true;
    }
    // In lose:7:3 the search from index 5 finds the colon at 6, giving 7 and 3. The round is read
    // first because it is the upper bound for the press.
    const size_t colon = text.find(':', 5);
    if (text.rfind("lose:", 0) == 0 && colon != std::string::npos &&
        number(text.substr(5, colon - 5), 1, rounds, p.lose_round) &&
        number(text.substr(colon + 1), 1, p.lose_round, p.lose_step))
        return true;
    error = "--autoplay: '" + text + "' is not win or lose:R:K (round R 1..15, press K 1..R)";
    return false;
}

void start(const plan &p, unsigned seed)
{
    if (!p.active)
        return;
    me().p = p;
    me().rng.seed(seed);
    console::on_text(on_text);
    console::on_field(on_field);
}

} // namespace player
