// page.cpp -- the page's calls, as the platform's code sees them
#include "page.h"

#include <vector>

extern "C" {
void tavlo_wait_until(double us);
uint32_t tavlo_tv_mode(void);
int tavlo_setting(int which, char *buffer, int size);
int tavlo_traced(void);
double tavlo_calendar_seconds(void);
double tavlo_take_input(void);
void tavlo_show_rows(const uint8_t *rgba, int first, int count, int rows);
void tavlo_show_black(int rows);
int tavlo_console_text(void);
void tavlo_countdown(int seconds);
void tavlo_echo(const char *text, size_t length);
void tavlo_mark_sleep(double asked_us, double slept_us);
void tavlo_sound_cue(int cue);
void tavlo_ended(void);
void tavlo_say(int refused, const char *text, size_t length);
}

namespace page {
namespace {

// The page's settings, as tavlo_setting numbers them.
enum setting { tv = 0, clock_text = 1, script_name = 2, script_text = 3 };

// Asks twice: a call without a buffer gives the length, negative when the setting is absent, and
// `text` is then left as it was. The second call fills a buffer one byte longer than the text, and
// that byte is dropped: for "pal", n is 3, the buffer 4 and `text` gets 3 characters.
bool setting_text(setting which, std::string &text)
{
    const int n = tavlo_setting(which, nullptr, 0);
    if (n < 0)
        return false;
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    tavlo_setting(which, buffer.data(), n + 1);
    text.assign(buffer.data(), static_cast<size_t>(n));
    return true;
}

} // namespace

void wait_until(int64_t us) { tavlo_wait_until(static_cast<double>(us)); }
uint32_t tv_mode() { return tavlo_tv_mode(); }

bool tv_given()
{
    // Only presence counts here: a setting of length 0 still gives true.
    std::string unused;
    return setting_text(tv, unused);
}

bool clock(std::string &text) { return setting_text(clock_text, text); }
// The name is read first, so it may already be filled in when a missing text makes this false.
bool script(std::string &name, std::string &text) { return setting_text(script_name, name) && setting_text(script_text, text); }
bool traced() { return tavlo_traced() != 0; }
// The number that tells whether to trace is also the bound in KiB: 8192 gives 8388608 bytes.
size_t trace_kept() { return static_cast<size_t>(tavlo_traced()) << 10; }
int64_t calendar_seconds() { return static_cast<int64_t>(tavlo_calendar_seconds()); }

input take_input()
{
    // One call a field: the low 32 bits the buttons in the low half, then
    // the main stick's and the C stick's bytes; above them the Reset presses.
    const uint64_t packed = static_cast<uint64_t>(tavlo_take_input());
    // A double is exact for whole numbers up to 2^53, which leaves 21 bits for the presses. The
    // int8_t casts bring back the sign: 0x100F60100 gives buttons 0x0100, main stick -10, C stick
    // 0 and one Reset press.
    return {static_cast<uint16_t>(packed), static_cast<int8_t>(packed >> 16), static_cast<int8_t>(packed >> 24),
            static_cast<int>(packed >> 32)};
}
void show_rows(const uint8_t *rgba, int first, int count, int rows) { tavlo_show_rows(rgba, first, count, rows); }
void show_black(int rows) { tavlo_show_black(rows); }
bool console_text() { return tavlo_console_text() != 0; }
void countdown(int seconds) { tavlo_countdown(seconds); }
void echo(const char *text, size_t length) { tavlo_echo(text, length); }
void mark_sleep(double asked_us, double slept_us) { tavlo_mark_sleep(asked_us, slept_us); }
void sound_cue(int cue) { tavlo_sound_cue(cue); }
void ended() { tavlo_ended(); }
void refuse(const std::string &why) { tavlo_say(1, why.data(), why.size()); }
void warn(const std::string &what) { tavlo_say(0, what.data(), what.size()); }

} // namespace page
