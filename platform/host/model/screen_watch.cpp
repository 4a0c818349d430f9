/*
 * Traces which known picture each screen area shows, whenever that changes. The clock's
 * platform_call() runs check() on every platform operation, and screen_areas does the comparing
 * only if the framebuffer was written since the last look. The last result for each area is kept
 * here, both to find changes and to answer showing().
 */
#include "screen_watch.h"

#include "console_video.h"
#include "framebuffer_memory.h"
#include "screen_areas.h"
#include "trace.h"
#include "trace_events.h"

#include <algorithm>

namespace screen_watch {
namespace {

bool active = false;

// What each area showed at the last check.
struct shown {
    std::string area[screen_areas::count];
    shown()
    {
        for (int k = 0; k < screen_areas::count; k++)
            area[k] = screen_areas::at_start(k);
    }
};

std::string *showing_now()
{
    static shown s;
    return s.area;
}

} // namespace

void prepare() { screen_areas::prepare(); }

void start()
{
    active = true;
    // Checks at once, so that pictures drawn while the output was still black are traced as it
    // comes on.
    check();
}

void check()
{
    // The order matters: take_written_for_watch() clears its flag, so asking before the watch is
    // active would lose the stores made until then.
    if (!active || !console::take_written_for_watch())
        return;
    const uint32_t *fb = framebuffer_memory::cached();
    std::string *showing = showing_now();
    for (int k = 0; k < screen_areas::count; k++) {
        const char *now_showing = screen_areas::classify(k, fb);
        if (showing[k] != now_showing) {
            showing[k] = now_showing;
            trace::event(trace_events::show, screen_areas::name(k), now_showing);
        }
    }
}

std::vector<size_t> telling_words()
{
    std::vector<size_t> words;
    for (int k = 0; k < screen_areas::count; k++)
        for (int i = 0; i < screen_areas::telling_count(k); i++)
            words.push_back(screen_areas::telling_word(k, i));
    // Areas or pictures may name the same word twice, and unique() drops only neighbours, so the
    // list is sorted first.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

const std::string &showing(const std::string &name)
{
    for (int k = 0; k < screen_areas::count; k++)
        if (name == screen_areas::name(k))
            return showing_now()[k];
    // Static, because a reference to it is returned; an unknown area name gives this empty string.
    static const std::string none;
    return none;
}

} // namespace screen_watch
