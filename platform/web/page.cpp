// page.cpp -- the page's calls, as the platform's code sees them
#include "page.h"

extern "C" {
void tavlo_yield_ms(double ms);
void tavlo_yield_now(void);
uint32_t tavlo_tv_mode(void);
uint32_t tavlo_take_input(void);
int tavlo_take_reset_presses(void);
void tavlo_show_rows(const uint8_t *rgba, int first, int count, int rows);
void tavlo_show_black(int rows);
void tavlo_echo(const char *text, size_t length);
void tavlo_mark(const char *what, double at_us);
void tavlo_mark_sleep(double asked_us, double took_us);
void tavlo_ended(void);
void tavlo_sound_cue(int cue);
}

namespace page {

void yield_ms(double ms) { tavlo_yield_ms(ms); }
void yield_now() { tavlo_yield_now(); }
uint32_t tv_mode() { return tavlo_tv_mode(); }

input take_input()
{
    // Buttons in the low half, then the main stick's and the C stick's bytes.
    const uint32_t packed = tavlo_take_input();
    return {static_cast<uint16_t>(packed), static_cast<int8_t>(packed >> 16), static_cast<int8_t>(packed >> 24)};
}

int take_reset_presses() { return tavlo_take_reset_presses(); }
void show_rows(const uint8_t *rgba, int first, int count, int rows) { tavlo_show_rows(rgba, first, count, rows); }
void show_black(int rows) { tavlo_show_black(rows); }
void echo(const char *text, size_t length) { tavlo_echo(text, length); }
void mark(const char *what, double at_us) { tavlo_mark(what, at_us); }
void mark_sleep(double asked_us, double took_us) { tavlo_mark_sleep(asked_us, took_us); }
void ended() { tavlo_ended(); }
void sound_cue(int cue) { tavlo_sound_cue(cue); }

} // namespace page
