// game_rules.h -- the game's timing and colour rules, for deriving expected
// traces, and small readers of a run's trace
#pragma once
#include "sim_run.h"
#include "timing.h"

#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace game_rules {

constexpr int rounds = 15;

// Step delay of a round: 1000000 µs in round 1, 50000 µs less per round.
constexpr int64_t step_delay(int seqlevel) { return 1000000 - 50000 * seqlevel; }
constexpr int64_t lit_press = 500000, round_pause = 500000, win_flash = 100000, end_pause = 500000;
constexpr int64_t loss_pause = 1000000, loss_message = 15000000;

// Where a wait for the next field begun at t ends.
constexpr int64_t next_field(int64_t t) { return timing::vsync_after(t); }
// The field boundary whose sample first holds a change made at t.
constexpr int64_t sampled_at(int64_t t) { return timing::vsync_after(t - 1); }

// The default clock's second at virtual time 0.
constexpr int64_t default_clock = 1767225600;

// The 15 codes a game gets when its generator is seeded with `seconds`:
// '0' plus the remainder of each of 15 rand() results divided by 4.
inline std::string sequence_for(int64_t seconds)
{
    srand(static_cast<unsigned>(seconds));
    std::string s;
    for (int q = 0; q < rounds; q++)
        s += static_cast<char>('0' + rand() % 4);
    return s;
}

// Pad by colour code: the lit board, the button's script name and mask.
inline std::string board_of(char code)
{
    static const char *names[4] = {"tavlored", "tavlogreen", "tavloblue", "tavloyellow"};
    return names[(code - '0') & 3];
}
inline std::string button_of(char code)
{
    static const char *names[4] = {"Y", "X", "B", "A"};
    return names[(code - '0') & 3];
}
inline unsigned mask_of(char code)
{
    static const unsigned masks[4] = {0x0800, 0x0400, 0x0200, 0x0100};
    return masks[(code - '0') & 3];
}
// A colour other than `code`.
inline char other_than(char code) { return static_cast<char>('0' + ((code - '0' + 1) & 3)); }

// A time for a script line.
inline std::string at(int64_t t) { return std::to_string(t) + "us"; }

// A game started by A tapped in the attract mode's first frame begins at
// the second frame's field; round 1 shows seq[0] and the input phase scans
// from the field after it.
constexpr int64_t scripted_start = timing::attract_frame(1);
constexpr int64_t first_input_scan = next_field(scripted_start + 2 * step_delay(0));
inline const std::string start_script = "100ms tap A 50ms\n";

// A colour pressed so that the scan at field boundary `scan` sees it first.
inline std::string press_for_scan(char code, int64_t scan, int64_t hold = 100000)
{
    return at(scan - 5000) + " tap " + button_of(code) + " " + std::to_string(hold) + "us\n";
}

// The board's lit pictures as the trace shows them: from, to, picture.
struct episode {
    int64_t from, to;
    std::string picture;
    bool operator==(const episode &) const = default;
};

inline bool lit(const std::string &picture)
{
    return picture == "tavlored" || picture == "tavlogreen" || picture == "tavloblue" || picture == "tavloyellow";
}

// Lit episodes of the board area between two moments (from inclusive).
inline std::vector<episode> lit_episodes(const sim_result &r, int64_t from, int64_t to = INT64_MAX)
{
    std::vector<episode> v;
    for (const trace_line &t : r.only("show", "board ")) {
        const std::string picture = t.args.substr(6);
        if (!v.empty() && v.back().to < 0)
            v.back().to = t.at;
        if (t.at >= from && t.at < to && lit(picture))
            v.push_back({t.at, -1, picture});
    }
    return v;
}

// A round's demonstration whose first sleep begins at `start`: each step
// sleeps d unlit, shows its pad for d, and waits for the next field.
struct demonstration {
    std::vector<episode> steps;
    int64_t first_input_scan;
};
inline demonstration demonstrate(int64_t start, int seqlevel, const std::string &seq)
{
    demonstration demo;
    const int64_t d = step_delay(seqlevel);
    for (int k = 0; k <= seqlevel; k++) {
        demo.steps.push_back({start + d, start + 2 * d, board_of(seq[k])});
        start = next_field(start + 2 * d);
    }
    demo.first_input_scan = start;
    return demo;
}
// The demonstration that follows a round's last press, scanned at `scan`:
// the pad lit, the pause, then the next round's steps.
inline demonstration demonstrate_after_press(int64_t scan, int new_seqlevel, const std::string &seq)
{
    return demonstrate(scan + lit_press + round_pause, new_seqlevel, seq);
}

// The sequence the run's first (or n-th) "Sequence is" line names.
inline std::string printed_sequence(const sim_result &r, size_t n = 0)
{
    const auto prints = r.only("print", "\"Sequence is ");
    if (n >= prints.size())
        return "";
    return prints[n].args.substr(13, rounds);
}

// Trace lines from one moment up to another (both inclusive).
inline std::vector<trace_line> slice(const sim_result &r, int64_t from, int64_t to)
{
    std::vector<trace_line> v;
    for (const trace_line &t : r.trace)
        if (t.at >= from && t.at <= to)
            v.push_back(t);
    return v;
}

} // namespace game_rules
