/*
 * Tells which known picture each screen place shows by comparing framebuffer words with the
 * pictures' own data. The first query builds a static table for all the areas from the draw forms:
 * the candidates of each place, and the probe words that separate each pair of them. Classifying
 * checks a candidate's probes first, so most mismatches end after a few reads, and then compares
 * every word of it. Callers can read the probe positions too, as framebuffer indexes.
 */
#include "screen_areas.h"

#include "screen_layout.h"
#include "ycbcr.h"

namespace screen_areas {
namespace {

using screen_layout::row_words;

struct candidate {
    const char *name;
    const uint32_t *data; // null: all black
    int rows;
};

struct probe {
    int row, col;
};

constexpr int max_candidates = 8;
// One probe at most per pair: 8 candidates make 8 * 7 / 2 = 28 pairs.
constexpr int max_probes = max_candidates * (max_candidates - 1) / 2;

struct area {
    const char *name;
    int x, row0, words; // word column, framebuffer row, words per row
    candidate candidates[max_candidates];
    int n_candidates;
    probe probes[max_probes]; // where candidates tell each other apart
    int n_probes;
    const char *at_start;
};

area areas[count];
bool prepared = false;

uint32_t word_of(const candidate &c, int row, int col, int words)
{
    // Rows below a shorter picture count as black, so pictures of different heights can be
    // compared. Data is indexed with the area's width, which the pictures of a place must
    // therefore share.
    return !c.data || row >= c.rows ? ycbcr::black : c.data[row * words + col];
}

// For every pair of candidates, the first word where they differ.
void find_probes(area &a)
{
    for (int p = 0; p < a.n_candidates; p++)
        for (int q = p + 1; q < a.n_candidates; q++) {
            const candidate &cp = a.candidates[p], &cq = a.candidates[q];
            const int rows = cp.rows > cq.rows ? cp.rows : cq.rows;
            bool found = false;
            for (int r = 0; r < rows && !found; r++)
                for (int c = 0; c < a.words && !found; c++)
                    if (word_of(cp, r, c, a.words) != word_of(cq, r, c, a.words)) {
                        // Two pairs may differ first at the same word; it is then stored twice.
                        // Identical pictures add no probe.
                        a.probes[a.n_probes++] = {r, c};
                        found = true;
                    }
        }
}

bool all_black(const screen_layout::draw_form &f)
{
    for (int r = 0; r < f.rows; r++)
        for (int w = 0; w < f.words; w++)
            if (f.word(r, w) != ycbcr::black)
                return false;
    return true;
}

// Each place's pictures in the table's order; a place that has no black
// picture of its own also tells "black".
void make_areas()
{
    static_assert(sizeof screen_layout::places / sizeof screen_layout::places[0] == count);
    for (int k = 0; k < count; k++) {
        const screen_layout::place &p = screen_layout::places[k];
        area &a = areas[k];
        a = area{};
        a.name = p.name;
        a.x = p.x;
        // The message line, for example, starts at framebuffer row 410 + 16 = 426.
        a.row0 = p.y + screen_layout::row_offset;
        a.at_start = "black";
        bool black_picture = false;
        int rows = 0;
        for (const screen_layout::draw_form &f : screen_layout::forms)
            if (f.where == &p) {
                a.words = f.words;
                rows = rows > f.rows ? rows : f.rows;
                a.candidates[a.n_candidates++] = {f.name, f.data, f.rows};
                if (all_black(f)) {
                    a.at_start = f.name;
                    black_picture = true;
                }
            }
        // The added black candidate is as tall as the tallest picture here, so a leftover row of
        // any of them rules it out.
        if (!black_picture)
            a.candidates[a.n_candidates++] = {"black", nullptr, rows};
        find_probes(a);
    }
    prepared = true;
}

const area &get(int k)
{
    if (!prepared)
        make_areas();
    return areas[k];
}

bool matches(const area &a, const candidate &c, const uint32_t *fb)
{
    for (int k = 0; k < a.n_probes; k++) {
        const probe &p = a.probes[k];
        // A probe below this candidate's last row is skipped: drawing the picture leaves that row
        // as it was.
        if (p.row < c.rows && fb[(a.row0 + p.row) * row_words + a.x + p.col] != word_of(c, p.row, p.col, a.words))
            return false;
    }
    for (int r = 0; r < c.rows; r++) {
        const uint32_t *line = fb + (a.row0 + r) * row_words + a.x;
        const uint32_t *want = c.data ? c.data + r * a.words : nullptr;
        for (int w = 0; w < a.words; w++)
            if (line[w] != (want ? want[w] : ycbcr::black))
                return false;
    }
    return true;
}

} // namespace

void prepare() { get(0); }

const char *name(int k) { return get(k).name; }

const char *at_start(int k) { return get(k).at_start; }

const char *classify(int k, const uint32_t *fb)
{
    const area &a = get(k);
    // The first match in table order wins, with an added "black" tried last.
    for (int c = 0; c < a.n_candidates; c++)
        if (matches(a, a.candidates[c], fb))
            return a.candidates[c].name;
    return "other";
}

int telling_count(int k) { return get(k).n_probes; }

size_t telling_word(int k, int i)
{
    const area &a = get(k);
    // For the message area, a probe at row 2, column 5 gives (426 + 2) * 320 + 96 + 5 = 137061.
    return static_cast<size_t>(a.row0 + a.probes[i].row) * row_words + a.x + a.probes[i].col;
}

} // namespace screen_areas
