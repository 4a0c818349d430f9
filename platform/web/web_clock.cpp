#include "web_clock.h"

#include "field_rate.h"
#include "page.h"

#include <emscripten.h>
#include <math.h>

#include <algorithm>

namespace web_clock {
namespace {

int64_t start_ = 0;
field_rate::rate rate_ = field_rate::ntsc;
field_routine routine_ = nullptr;
call_routine call_ = nullptr;
int64_t last_field_ = -1;

// A precise wait ends in immediate turns of the event loop, and its last
// moments without handing the page back at all.
constexpr int64_t timer_margin_us = 1500;
constexpr int64_t spin_us = 1000;

} // namespace

int64_t now_us() { return llround(emscripten_get_now() * 1000.0); }

void start(bool pal)
{
    start_ = now_us();
    rate_ = field_rate::of(pal);
    last_field_ = 0;
}

int64_t boundary(int64_t k) { return start_ + field_rate::boundary(rate_, k, 1'000'000); }

int64_t next_after(int64_t t)
{
    if (t < start_)
        return 0;
    int64_t k = (t - start_) * rate_.fields / (rate_.seconds * 1'000'000);
    while (boundary(k) > t)
        k--;
    while (boundary(k) <= t)
        k++;
    return k;
}

void on_field(field_routine routine) { routine_ = routine; }
void on_call(call_routine routine) { call_ = routine; }

void catch_up()
{
    const int64_t latest = next_after(now_us()) - 1;
    if (latest > last_field_) {
        last_field_ = latest;
        if (routine_)
            routine_(latest);
    }
    if (call_)
        call_();
}

void wait_until(int64_t t, bool precise)
{
    for (;;) {
        catch_up();
        const int64_t now = now_us();
        if (now >= t)
            return;
        // Wake at the next field boundary on the way, or at t.
        const int64_t field_end = boundary(next_after(now));
        const int64_t left = (t < field_end ? t : field_end) - now;
        if (precise && t - now < spin_us) {
            // Too short for a turn of the event loop.
            while (now_us() < t) {
            }
            continue;
        }
        if (precise) {
            // A timer, whole milliseconds that the browser may stretch to
            // 4 ms, ends early enough; immediate turns do the rest.
            const int64_t timer_room = t - timer_margin_us - now;
            if (timer_room >= 4000)
                page::yield_ms(fmin(ceil(static_cast<double>(left) / 1000.0), floor(static_cast<double>(timer_room) / 1000.0)));
            else
                page::yield_now();
        } else if (left >= 1000) {
            // The nearest whole milliseconds: at most half a millisecond
            // late, or early by as much, which immediate turns make up.
            page::yield_ms(round(static_cast<double>(left) / 1000.0));
        } else {
            page::yield_now();
        }
    }
}

} // namespace web_clock
