/*
 * Plays one seeded power-on of the game and checks its variables against what the screen and
 * console showed. power_on registers the callbacks and enters the game's main, and from then on
 * the checks run from inside the game: on_text collects console lines, on_field notes the lit pads
 * and then moves the player's hands, and the wrapped scan calls top_of_iteration. They share the
 * one harness object behind h(). The central check compares `seen`, the pads seen lit, with the
 * list shown_so_far derives from the game's state. A run ends through report, which writes one
 * line and exits the process.
 */
#include "soak_harness.h"

#include "console_stream.h"
#include "framebuffer_memory.h"
#include "memory_faults.h"
#include "pad.h"
#include "reset_registry.h"
#include "screen_layout.h"
#include "screen_watch.h"
#include "console_input.h"
#include "console_text.h"
#include "types.h"
#include "ycbcr.h"

#include <stdio.h>
#include <unistd.h>

#include <random>

// The game module's state and entry.
extern char seq[15];
// seqlevel is the round counted from 0, seqnum the codes already demonstrated in it, and
// userseqnum the right presses already made in it.
extern int32_t seqnum, seqlevel, userseqnum;
extern truth userinput, correctinput, ingame;
int tavlo_soak_game_main(void);

namespace soak {
namespace {

constexpr int rounds = 15;

struct harness {
    std::mt19937_64 rng;
    int fd = -1;
    tally count;
    int games_planned = 1;
    bool careful = false;

    // What the screen and the console showed.
    std::string line, last_line, sequence; // console text of the current and the last line; the game's codes
    int lines_printed = 0, widest_line = 0;
    bool in_game = false, was_lit = false;
    std::string seen;    // codes of the pads lit in this game, in order
    std::string message; // message line as of the last field
    int win_messages = 0, loss_messages = 0;

    // The harness's hands.
    uint16_t held = 0;
    // These hold field numbers, except dark_fields, which counts the latest fields in a row with
    // no pad lit.
    uint64_t release_field = 0, next_press_field = 0, dark_fields = 0;
    bool reset_pressed = false;
    uint64_t replug_field = 0;
    // UINT64_MAX stands for no scan yet.
    uint64_t scan_field = UINT64_MAX; // fields passed at the latest scan
};

harness &h()
{
    // The state lives as long as the process and is never cleared, so a second power-on needs a
    // process of its own.
    static harness s;
    return s;
}

[[noreturn]] void report(const std::string &text)
{
    const std::string out = text + "\n";
    (void)!write(h().fd, out.data(), out.size());
    // _exit skips the exit handlers and stdio flushing of the forked test program. The status is 0
    // for a failure too, so the reader must look at the line's first word.
    _exit(0);
}

[[noreturn]] void fail(const std::string &what)
{
    report("fail at " + std::to_string(console::now()) + " us, game " + std::to_string(h().count.games + 1) + ": " + what);
}

void expect(bool ok, const std::string &what)
{
    // `what` is built even when the check passes, so its expression must be valid in both cases.
    if (!ok)
        fail(what);
}

// Each call draws from the seeded generator, so adding or reordering draws changes what a seed
// plays.
bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(h().rng) < p; }
int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(h().rng); }

int pad_of(const std::string &board)
{
    static const char *lit[4] = {"tavlored", "tavlogreen", "tavloblue", "tavloyellow"};
    for (int k = 0; k < 4; k++)
        if (board == lit[k])
            return k;
    return -1;
}

// Each of the first n rounds shows its colours and lights its presses.
std::string rounds_done(const std::string &codes, int n)
{
    // With codes starting "21" and n = 2 this gives "2" "2" "21" "21", that is "222121".
    std::string s;
    for (int r = 0; r < n; r++)
        s += codes.substr(0, r + 1) + codes.substr(0, r + 1);
    return s;
}

// What the board has shown in a game whose state is this: every completed
// round, then the current round's part.
std::string shown_so_far(const std::string &codes)
{
    // With codes "213", seqlevel 2 and one right press made in the input phase, this is "222121" +
    // "213" + "2".
    std::string s = rounds_done(codes, seqlevel);
    if (userinput == TRUE)
        s += codes.substr(0, seqlevel + 1) + codes.substr(0, userseqnum);
    else
        s += codes.substr(0, seqnum);
    return s;
}

// Nothing but the pictures' places and the console's text is ever drawn:
// the rest of the frame stays black (checked until the console scrolls).
void check_frame()
{
    harness &s = h();
    // A row is 320 words of 4 bytes, so 1280 bytes.
    const int rows = static_cast<int>(framebuffer_memory::size() / 1280);
    if (s.lines_printed >= rows / 16)
        return;
    const uint32_t *fb = framebuffer_memory::cached();
    constexpr screen_layout::extent title = screen_layout::covered(screen_layout::title),
                                    board = screen_layout::covered(screen_layout::board),
                                    message = screen_layout::covered(screen_layout::message);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < 320; c++) {
            const bool picture = title.contains(c, r) || board.contains(c, r) || message.contains(c, r);
            // A character covers 4 words by 16 rows: 40 characters reach columns 0 to 159. The
            // extra line leaves room for one not yet ended by a newline.
            const bool text = c < s.widest_line * 4 && r < 16 * (s.lines_printed + 1);
            if (!picture && !text && fb[r * 320 + c] != ycbcr::black)
                fail("a word outside every picture's place at row " + std::to_string(r) + ", column " + std::to_string(c));
        }
}

void on_text(const char *text, size_t length)
{
    harness &s = h();
    for (size_t k = 0; k < length; k++) {
        // Text may arrive in pieces, so a line is judged only once its newline comes.
        if (text[k] != '\n') {
            s.line += text[k];
            continue;
        }
        s.widest_line = std::max(s.widest_line, static_cast<int>(s.line.size()));
        s.last_line = s.line;
        s.lines_printed++;
        if (s.line.rfind("Sequence is ", 0) == 0) {
            expect(!s.in_game, "a new game began before the last one ended");
            // 12 characters of prefix, 15 codes and one closing character make 28.
            expect(s.line.size() == 12 + rounds + 1, "the sequence line is \"" + s.line + "\"");
            s.sequence = s.line.substr(12, rounds);
            // seq has 15 elements and no room for a terminator, so the length must be given.
            expect(s.sequence == std::string(seq, rounds), "the printed sequence is not the game's");
            s.in_game = true;
            s.seen.clear();
            s.win_messages = s.loss_messages = 0;
        }
        s.line.clear();
    }
}

// A game has ended: by its win or its loss display, nothing else.
void game_ended()
{
    harness &s = h();
    expect(ingame == FALSE, "the attract mode runs during a game");
    const std::string &q = s.sequence;
    // seqlevel equals 15 only after the last round is won; during play it stays within 0 to 14.
    if (seqlevel == rounds) {
        // Ten flashes of the last colour, then one step showing the first.
        const std::string want = rounds_done(q, rounds) + std::string(10, q[14]) + q.substr(0, 1);
        expect(s.seen == want, "a won game showed " + s.seen + ", not " + want);
        expect(s.win_messages == 1 && s.loss_messages == 0, "a win without its one win message");
        s.count.wins++;
    } else {
        expect(correctinput == FALSE && userinput == TRUE, "a game ended with neither a win nor a wrong press");
        // A wrong press does not advance userseqnum, so this list stops just before it. If the
        // first code is 2 and the player presses 0, `before` is "2" and `seen` must be "202".
        const std::string before = shown_so_far(q);
        expect(s.seen.size() == before.size() + 2 && s.seen.compare(0, before.size(), before) == 0,
               "a lost game showed " + s.seen + " after " + before);
        // The size check above must come first: it guarantees the two codes read here and below.
        expect(s.seen[before.size()] != q[userseqnum], "the loss followed a right press");
        expect(s.seen.back() == q[userseqnum], "the loss display lit " + s.seen.substr(s.seen.size() - 1) +
                                                   " where " + q.substr(userseqnum, 1) + " was expected");
        expect(s.loss_messages == 1 && s.win_messages == 0, "a loss without its one loss message");
        s.count.losses++;
    }
    // Cleared so that further attract fields do not end the same game again.
    s.in_game = false;
    s.count.games++;
    check_frame();
}

void game_over()
{
    harness &s = h();
    game_ended();
    if (s.count.games == s.games_planned)
        report("ok " + std::to_string(s.count.games) + " " + std::to_string(s.count.wins) + " " +
               std::to_string(s.count.losses) + " 0 0 " + std::to_string(s.count.iterations));
}

// Overwrites `held`, so it may be called only when no earlier press is still down.
void press(uint16_t mask, int fields)
{
    harness &s = h();
    s.held = mask;
    s.release_field = console::fields_passed() + static_cast<uint64_t>(fields);
    console::pad0().held.buttons = static_cast<uint16_t>(console::pad0().held.buttons | mask);
}

int random_stick()
{
    static const int positions[] = {-128, -19, -18, 0, 0, 18, 19, 127};
    return chance(0.2) ? between(-128, 127) : positions[between(0, 7)];
}

void on_field(int64_t t)
{
    harness &s = h();
    const uint64_t field = console::fields_passed();
    const std::string &board = screen_watch::showing("board");
    const std::string &message = screen_watch::showing("message");
    const bool attract = message == "starttext";
    const int lit = pad_of(board);

    // What the screen shows.
    if (s.in_game && attract)
        game_over();
    if (s.in_game) {
        // Only a change from dark to lit counts, so a pad lit for many fields adds one code. Two
        // lightings with no dark field between them would count as one.
        if (lit >= 0 && !s.was_lit)
            s.seen += static_cast<char>('0' + lit);
        if (message != s.message && message == "youwin")
            s.win_messages++;
        if (message != s.message && message == "youlost")
            s.loss_messages++;
    }
    s.was_lit = lit >= 0;
    // Must follow the comparisons above, which need the previous field's message to count each
    // display once.
    s.message = message;
    s.dark_fields = lit >= 0 ? 0 : s.dark_fields + 1;
    expect(t < static_cast<int64_t>(s.games_planned) * 1800000000, "the games take too long");

    // What the hands do.
    if (s.held && field >= s.release_field) {
        console::pad0().held.buttons = static_cast<uint16_t>(console::pad0().held.buttons & ~s.held);
        s.held = 0;
        // A gap of 0 lets the next press begin in this same call.
        s.next_press_field = field + static_cast<uint64_t>(between(0, 20));
    }
    if (!console::pad0().plugged && field >= s.replug_field)
        console::pad0().plugged = true;
    else if (console::pad0().plugged && chance(2e-5)) {
        // Unplugging and the stick moves below happen to the careful player too.
        console::pad0().plugged = false;
        s.replug_field = field + static_cast<uint64_t>(between(1, 300));
    }
    if (!s.careful && chance(4e-6) && !s.reset_pressed) {
        s.reset_pressed = true;
        reset_registry::press();
    }
    if (chance(0.01))
        console::pad0().held.stick_y = static_cast<int8_t>(random_stick());
    if (chance(0.01))
        console::pad0().held.substick_y = static_cast<int8_t>(random_stick());
    // The draws above are made on every field, even while a button is down.
    if (s.held || field < s.next_press_field)
        return;

    // Indexed by colour code, in the same order as the pictures in pad_of.
    static const uint16_t colour[4] = {PAD_BUTTON_Y, PAD_BUTTON_X, PAD_BUTTON_B, PAD_BUTTON_A};
    if (!s.careful && chance(1e-5)) {
        press(PAD_BUTTON_START, between(1, 4));
    } else if (attract) {
        if (chance(0.04))
            press(static_cast<uint16_t>(PAD_BUTTON_A | (chance(0.1) ? colour[between(0, 3)] : 0)), between(1, 12));
    } else if (ingame == TRUE && userinput == TRUE && s.dark_fields >= 2) {
        // Mostly the right colour, held for a random while.
        const double roll = s.careful ? 1 : std::uniform_real_distribution<double>(0, 1)(s.rng);
        // Of the rolls, 1.2 percent press a wrong colour, 0.4 percent add a second colour and 0.2
        // percent add Start. The careful player's roll of 1 passes every threshold. Adding 1 to 3
        // modulo 4 never gives the right colour back: 2 + 3 becomes 1.
        const int right = (seq[userseqnum] - '0') & 3;
        uint16_t mask = colour[right];
        if (roll < 0.012)
            mask = colour[(right + between(1, 3)) & 3];
        else if (roll < 0.016)
            mask = static_cast<uint16_t>(colour[right] | colour[(right + between(1, 3)) & 3]);
        else if (roll < 0.018)
            mask = static_cast<uint16_t>(colour[right] | PAD_BUTTON_START);
        if (chance(0.3))
            press(mask, between(1, 40));
    } else if (!s.careful && chance(0.005)) {
        // Presses while the game demonstrates or displays, never judged.
        press(colour[between(0, 3)], between(1, 40));
    }
}

// A game still in progress gets the usual state check. One that is over, but whose attract screen
// no field has shown yet, is judged and counted here instead.
void left_for_loader()
{
    harness &s = h();
    if (s.in_game && ingame == TRUE)
        top_of_iteration();
    else if (s.in_game)
        game_ended();
    if (s.reset_pressed) {
        expect(s.last_line == "RESET!", "no RESET! line before leaving");
        s.count.left_by_reset = 1;
    } else {
        // Tested for equality, so a colour going down in the same scan as Start is not accepted as
        // a way out.
        expect(PAD_ButtonsDown(0) == PAD_BUTTON_START, "left with neither Reset nor Start");
        s.count.left_by_start = 1;
    }
    check_frame();
    report("ok " + std::to_string(s.count.games) + " " + std::to_string(s.count.wins) + " " +
           std::to_string(s.count.losses) + " " + std::to_string(s.count.left_by_start) + " " +
           std::to_string(s.count.left_by_reset) + " " + std::to_string(s.count.iterations));
}

} // namespace

void top_of_iteration()
{
    harness &s = h();
    s.count.iterations++;
    expect(s.in_game, "a game runs without its sequence line");
    expect(seqlevel >= 0 && seqlevel <= 14, "seqlevel " + std::to_string(seqlevel));
    expect(correctinput == TRUE, "correctinput is not true");
    for (int q = 0; q < rounds; q++)
        expect(seq[q] >= '0' && seq[q] <= '3', "a code outside 0 to 3");
    // A finished demonstration has already switched to the input phase with seqnum back at 0, so
    // seqnum never exceeds seqlevel here.
    if (userinput == FALSE)
        expect(seqnum >= 0 && seqnum <= seqlevel && userseqnum == 0,
               "demonstration with seqnum " + std::to_string(seqnum) + ", userseqnum " + std::to_string(userseqnum));
    else
        expect(userinput == TRUE && seqnum == 0 && userseqnum >= 0 && userseqnum <= seqlevel,
               "input phase with seqnum " + std::to_string(seqnum) + ", userseqnum " + std::to_string(userseqnum));
    // Built from the printed sequence rather than from seq, so codes that change in mid-game show
    // up as a mismatch.
    const std::string want = shown_so_far(s.sequence);
    expect(s.seen == want, "the board showed " + s.seen + " where the state says " + want);
}

void round_loop_scan()
{
    // Every round-loop iteration waits for a field, so its scan always finds
    // a fresh sample and never repeats the scan before it.
    expect(h().scan_field == UINT64_MAX || console::fields_passed() > h().scan_field, "a round-loop scan without a fresh sample");
}

// Runs after attract-mode scans as well, so a game's first scan is also compared with the one
// before it.
void scan_taken() { h().scan_field = console::fields_passed(); }

void power_on(uint64_t seed, int fd, bool careful)
{
    harness &s = h();
    s.fd = fd;
    // Must precede the first draw, which already picks the number of games below.
    s.rng.seed(seed);
    s.careful = careful;
    s.games_planned = careful ? 2 : between(1, 40);
    console::settings &c = console::config();
    c.tv_mode = static_cast<uint32_t>(between(0, 3));
    c.clock_epoch = between(0, 2000000000);

    console_stream::copy_to(-1);
    console_stream::set_echo(console::text_written);
    memory_faults::install(left_for_loader);
    console::on_text(on_text);
    console::on_field(on_field);
    tavlo_soak_game_main();
    // A good run exits inside a callback, so reaching this point is an error.
    fail("the game's main returned");
}

} // namespace soak
