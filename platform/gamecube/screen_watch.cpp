/*
 * Remembers which picture each screen area last showed and traces a line when classification gives
 * a different one. The first start stores the framebuffer, fills the per-area table and looks at
 * every area in full; later calls to it return at once. Each check then compares the remembered
 * words and classifies again only where needed; before start it does nothing.
 */
#include "screen_watch.h"

#include "screen_areas.h"
#include "trace_events.h"
#include "trace_out.h"

namespace screen_watch {
namespace {

constexpr int max_telling = 32;

struct area {
    const char *showing;
    int telling;
    uint32_t word_at[max_telling]; // indexes of the telling words
    uint32_t last[max_telling];    // and what they held at the last look
};

const uint32_t *fb = nullptr;
area areas[screen_areas::count];
bool text = false;

bool same(const char *a, const char *b)
{
    while (*a && *a == *b)
        a++, b++;
    return *a == *b;
}

bool telling_changed(const area &a)
{
    for (int i = 0; i < a.telling; i++)
        if (fb[a.word_at[i]] != a.last[i])
            return true;
    return false;
}

void look(int k, bool whole)
{
    area &a = areas[k];
    if (!whole && !same(a.showing, "other") && !telling_changed(a))
        return;
    // Refreshed even if the picture proves the same, or the next check would meet the old
    // difference and classify again.
    for (int i = 0; i < a.telling; i++)
        a.last[i] = fb[a.word_at[i]];
    const char *now_showing = screen_areas::classify(k, fb);
    if (!same(now_showing, a.showing)) {
        a.showing = now_showing;
        trace_out::event(trace_events::show, screen_areas::name(k), now_showing);
    }
}

} // namespace

void start(const uint32_t *framebuffer)
{
    if (fb)
        return;
    fb = framebuffer;
    for (int k = 0; k < screen_areas::count; k++) {
        area &a = areas[k];
        a.showing = screen_areas::at_start(k);
        a.telling = screen_areas::telling_count(k) < max_telling ? screen_areas::telling_count(k) : max_telling;
        for (int i = 0; i < a.telling; i++)
            a.word_at[i] = static_cast<uint32_t>(screen_areas::telling_word(k, i));
    }
    for (int k = 0; k < screen_areas::count; k++)
        look(k, true);
}

void check()
{
    if (!fb)
        return;
    for (int k = 0; k < screen_areas::count; k++)
        look(k, text);
    // Cleared after the loop, so one drawing of text forces a full look at every area.
    text = false;
}

void text_drawn() { text = true; }

} // namespace screen_watch
