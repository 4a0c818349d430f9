// page.h -- what the page around the program does for it (library_tavlo.js)
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace page {

// Hand the page back to the browser: for ms milliseconds (a timer), or for
// one immediate turn of its event loop. The program resumes afterwards.
void yield_ms(double ms);
void yield_now();

// The TV format asked for in the address (?tv=pal|mpal), as VI_ values.
uint32_t tv_mode();

// Controller 0 as the page holds it, taken once per field: buttons held or
// pressed since the last take, and both sticks' vertical positions.
struct input {
    uint16_t buttons;
    int8_t stick_y, substick_y;
};
input take_input();
// Presses of the Reset control since the last call.
int take_reset_presses();

// Put rows [first, first + count) of 640-pixel RGBA rows on the canvas,
// which is `rows` high.
void show_rows(const uint8_t *rgba, int first, int count, int rows);
// The output is black (before the game shows its framebuffer).
void show_black(int rows);

// The program's text, for the browser's developer console.
void echo(const char *text, size_t length);
// A moment for the timing log: what, and microseconds (now_us).
void mark(const char *what, double at_us);
void mark_sleep(double asked_us, double took_us);
// What is heard changed (a sound_cue's value), for the page's log.
void sound_cue(int cue);
// The game has left: show that it ended.
void ended();

} // namespace page
