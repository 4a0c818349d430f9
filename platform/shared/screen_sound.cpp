#include "screen_sound.h"

#include "screen_layout.h"

namespace {

using screen_layout::draw_form;

constexpr uint32_t black = 0x00800080u;

struct probe {
    int index; // into the framebuffer
    uint32_t word;
};

constexpr int probes_per_set = 3;

struct probe_set {
    probe p[probes_per_set];
    int n = 0;

    bool seen(const uint32_t *fb) const
    {
        for (int k = 0; k < n; k++)
            if (fb[p[k].index] != p[k].word)
                return false;
        return n > 0;
    }
    void add(int index, uint32_t word)
    {
        for (int k = 0; k < n; k++)
            if (p[k].index == index)
                return;
        if (n < probes_per_set)
            p[n++] = {index, word};
    }
};

int luma(uint32_t w) { return static_cast<int>(w >> 24) + static_cast<int>((w >> 8) & 0xFF); }

// The brightest, the first and the last word of a picture's copy where
// `wanted` holds, as probes of what the copy of `drawn` (a picture of the
// same place) leaves there in the framebuffer.
template <class wanted_t> probe_set probes_where(const draw_form &picture, const draw_form &drawn, wanted_t wanted)
{
    int first = -1, last = -1, brightest = -1;
    auto at = [&](int i) { return picture.word(i / picture.words, i % picture.words); };
    for (int i = 0; i < picture.rows * picture.words; i++) {
        if (at(i) == black || !wanted(i / picture.words, i % picture.words))
            continue;
        if (first < 0)
            first = i;
        last = i;
        if (brightest < 0 || luma(at(i)) > luma(at(brightest)))
            brightest = i;
    }
    probe_set s;
    const int picks[3] = {brightest, first, last};
    for (int i : picks)
        if (i >= 0) {
            const int r = i / picture.words, w = i % picture.words;
            s.add((picture.first_row() + r) * screen_layout::row_words + picture.where->x + w, drawn.word(r, w));
        }
    return s;
}

// Pads in the cue order red, green, yellow, blue.
constexpr sound_cue pad_cues[4] = {sound_cue::red, sound_cue::green, sound_cue::yellow, sound_cue::blue};

struct probes {
    probe_set lit[4];   // pad k lit
    probe_set unlit[4]; // the same places with pad k unlit
    probe_set board;    // what every board shows alike
    probe_set start, lost;
};

const probes &derived()
{
    static probes p;
    static bool done = false;
    if (done)
        return p;
    const draw_form &unlit = *screen_layout::form("tavlo");
    const draw_form *lit[4] = {screen_layout::form("tavlored"), screen_layout::form("tavlogreen"),
                               screen_layout::form("tavloyellow"), screen_layout::form("tavloblue")};
    for (int k = 0; k < 4; k++) {
        // Inside pad k's own region: lit there, the other lit boards as unlit.
        auto own = [&](int r, int w) {
            if (lit[k]->word(r, w) == unlit.word(r, w))
                return false;
            for (int j = 0; j < 4; j++)
                if (j != k && lit[j]->word(r, w) != unlit.word(r, w))
                    return false;
            return true;
        };
        p.lit[k] = probes_where(*lit[k], *lit[k], own);
        p.unlit[k] = probes_where(*lit[k], unlit, own);
    }
    p.board = probes_where(unlit, unlit, [&](int r, int w) {
        for (const draw_form *f : lit)
            if (f->word(r, w) != unlit.word(r, w))
                return false;
        return true;
    });
    // A message where it differs from each other message (and black).
    const draw_form *messages[4] = {screen_layout::form("starttext"), screen_layout::form("youwin"),
                                    screen_layout::form("youlost"), screen_layout::form("blanktext")};
    auto apart = [&messages](const draw_form *m) {
        return [&messages, m](int r, int w) {
            for (const draw_form *other : messages)
                if (other != m && other->word(r, w) == m->word(r, w))
                    return false;
            return true;
        };
    };
    p.start = probes_where(*messages[0], *messages[0], apart(messages[0]));
    p.lost = probes_where(*messages[2], *messages[2], apart(messages[2]));
    done = true;
    return p;
}

// The pad lit on the board, off for the unlit board or anything else.
sound_cue lit_pad(const probes &p, const uint32_t *fb)
{
    if (!p.board.seen(fb))
        return sound_cue::off;
    sound_cue which = sound_cue::off;
    for (int k = 0; k < 4; k++) {
        if (p.lit[k].seen(fb)) {
            if (which != sound_cue::off)
                return sound_cue::off;
            which = pad_cues[k];
        } else if (!p.unlit[k].seen(fb)) {
            return sound_cue::off;
        }
    }
    return which;
}

} // namespace

sound_cue screen_sound::update(const uint32_t *xfb, int64_t now_us)
{
    now_ = now_us;
    if (!xfb) {
        lost_since_ = -1;
        return heard_ = sound_cue::off;
    }
    const probes &p = derived();
    if (p.lost.seen(xfb)) {
        if (lost_since_ < 0)
            lost_since_ = now_us;
        return heard_ = now_us < lost_since_ + buzz_us ? sound_cue::buzz : sound_cue::off;
    }
    lost_since_ = -1;
    if (p.start.seen(xfb))
        return heard_ = sound_cue::off;
    return heard_ = lit_pad(p, xfb);
}

void screen_sound::prepare() { derived(); }

int64_t screen_sound::next_change() const
{
    return lost_since_ >= 0 && now_ < lost_since_ + buzz_us ? lost_since_ + buzz_us : -1;
}
