// page.h -- what the page around the program does for it (library_tavlo.js)
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

namespace page {

// Hand the page back to the browser until the real moment of console time
// `us`; the program resumes then. The page keeps console time's place in
// real time, and stops it while the page is hidden.
void wait_until(int64_t us);

// The TV format asked for in the address (?tv=pal|mpal), as VI_ values,
// and whether it was asked for at all.
uint32_t tv_mode();
bool tv_given();
// What the address gives (?clock=, ?script= and the script's text, fetched
// before the program starts); false if it gives nothing.
bool clock(std::string &text);
bool script(std::string &name, std::string &text);
// Whether the run keeps its trace (?trace, or a script).
bool traced();
// The most of the trace to keep (bytes): its last part, whole lines.
size_t trace_kept();
// The calendar time now, in seconds since 1970.
int64_t calendar_seconds();

// Controller 0 as the page holds it, taken once per field: buttons held or
// pressed since the last take, and both sticks' vertical positions; and the
// presses of the Reset control since the last take.
struct input {
    uint16_t buttons;
    int8_t stick_y, substick_y;
    int reset_presses;
};
input take_input();

// Put rows [first, first + count) of 640-pixel RGBA rows on the canvas,
// which is `rows` high.
void show_rows(const uint8_t *rgba, int first, int count, int rows);
// The output is black (before the game shows its framebuffer).
void show_black(int rows);
// Whether the page shows the console's text on the picture ("Show the
// console's text"), as the page keeps it.
bool console_text();
// Seconds until the next game while a loss is shown, 0 once it is over.
void countdown(int seconds);

// The program's text, for the browser's developer console.
void echo(const char *text, size_t length);
// A sleep of the game's for the timing log: asked and slept, in console µs.
void mark_sleep(double asked_us, double slept_us);
// What is heard changed (a sound_cue's value).
void sound_cue(int cue);
// The game has left, or its run has ended: show that it ended.
void ended();
// The page cannot run as its address asks: why, shown instead of the game.
void refuse(const std::string &why);
// Something the page does otherwise than asked, shown beside the game.
void warn(const std::string &what);

} // namespace page
