#include "field_pace.h"

#include "console_input.h"
#include "console_video.h"
#include "event_loop.h"
#include "field_clock.h"
#include "framebuffer_memory.h"
#include "presentation.h"
#include "screen.h"
#include "sound.h"
#include "sound_watch.h"
#include "timing_log.h"
#include "window_title.h"

#include <unistd.h>

#include <algorithm>

namespace field_pace {
namespace {

bool script_holds_input = false;
bool no_wait = false;
// At no wait: the real moment after which the next field is shown.
int64_t next_shown_ns = 0;
constexpr int64_t shown_every_ns = 16'666'667;
// How far the boundaries moved on while the program could not run (a
// stopped process, a suspended machine): console time stops there instead
// of racing through the fields it missed.
int64_t held_up_ns = 0;
constexpr int64_t most_late_ns = 100'000'000;
void (*end_now)(int status) = nullptr;
sound_cue shown_heard = sound_cue::off;

void show_framebuffer()
{
    if (!console::output_on()) {
        screen::refresh(nullptr, console::output_rows(), false);
        return;
    }
    bool changed = console::take_picture_changed();
    if (changed)
        timing_log::mark("picture");
    const int rows = std::min(console::output_rows(), static_cast<int>(framebuffer_memory::size() / 1280));
    const uint32_t *shown = presentation::words(framebuffer_memory::cached(), rows, changed);
    screen::refresh(shown, rows, changed);
    // For the benchmark: the fields that start showing something heard.
    const sound_cue heard = sound_watch::heard();
    if (heard != shown_heard && heard != sound_cue::off)
        timing_log::mark("shown-sounding");
    shown_heard = heard;
    window_title::field(heard, presentation::countdown_seconds());
}

class window_pace : public console::driver {
public:
    void field(int64_t k) override
    {
        if (no_wait) {
            const int64_t now = fields::now_ns();
            if (now < next_shown_ns)
                return;
            next_shown_ns = now + shown_every_ns;
            show_and_take_events();
            return;
        }
        int64_t due = fields::clock().boundary(k) + held_up_ns;
        if (const int64_t late = fields::now_ns() - due; late > most_late_ns) {
            held_up_ns += late;
            due += late;
            sound::held_up();
        }
        // A signal cuts the wait short: it asks for the end.
        while (!fields::sleep_until(due) && event_loop::stop_status() < 0) {
        }
        timing_log::mark("vsync");
        show_and_take_events();
    }

    // The picture first, on time; then what came since the last field.
    void show_and_take_events()
    {
        show_framebuffer();
        const bool reset = event_loop::take_events();
        if (event_loop::stop_status() >= 0) {
            end_now(event_loop::stop_status());
            _exit(event_loop::stop_status());
        }
        if (script_holds_input)
            return;
        console::pad0().plugged = true;
        console::pad0().held = event_loop::input().take_sample();
        if (reset)
            console::press_reset();
    }

    // The game left, or the script ended: its sound is heard to the end.
    [[noreturn]] void ended(const std::string &) override
    {
        sound::drain();
        end_now(0);
        _exit(0);
    }
};

} // namespace

void start(bool scripted, int speed, void (*end)(int status))
{
    script_holds_input = scripted;
    no_wait = speed == as_fast_as_possible;
    end_now = end;
    sound::start();
    window_title::start();
    fields::start(field_rate::of_format(console::config().tv_mode).fields == field_rate::pal.fields,
                  no_wait ? 1 : speed);
}

console::driver &driver()
{
    static window_pace pace;
    return pace;
}

} // namespace field_pace
