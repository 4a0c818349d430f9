/*
 * Tells which known picture each screen area holds by comparing the cached framebuffer with the
 * words of the draw forms. areas() builds its table once from the places and forms of
 * screen_layout; check() then classifies every area after a store and traces those whose answer
 * changed. An area carries its last answer, which showing() hands out, and its probes, which serve
 * both to reject pictures quickly and to answer telling_words().
 */
#include "screen_watch.h"

#include "console_video.h"
#include "framebuffer_memory.h"
#include "trace.h"
#include "ycbcr.h"

#include "screen_layout.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace screen_watch {
namespace {

using screen_layout::row_words;

struct candidate {
    std::string name;
    const uint32_t *data; // null: all black
    int rows;
};

struct probe {
    int row, col;
};

struct area {
    std::string name;
    int x, row0, words; // word column, framebuffer row, words per row
    std::vector<candidate> candidates;
    std::vector<probe> probes; // where candidates tell each other apart
    std::string showing;
};

// Rows past a picture's own height count as black, so two pictures of different heights can be
// compared over the taller one.
uint32_t word_of(const candidate &c, int row, int col, int words)
{
    return !c.data || row >= c.rows ? ycbcr::black : c.data[row * words + col];
}

// For every pair of candidates, the first word where they differ.
void find_probes(area &a)
{
    const size_t n = a.candidates.size();
    // Three candidates make three pairs and so at most three probes. Two equal pictures give none,
    // and different pairs may give the same word.
    for (size_t p = 0; p < n; p++)
        for (size_t q = p + 1; q < n; q++) {
            const int rows = std::max(a.candidates[p].rows, a.candidates[q].rows);
            bool found = false;
            for (int r = 0; r < rows && !found; r++)
                for (int c = 0; c < a.words && !found; c++)
                    if (word_of(a.candidates[p], r, c, a.words) != word_of(a.candidates[q], r, c, a.words)) {
                        a.probes.push_back({r, c});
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
// picture of its own also tells "black" (nothing drawn there yet).
std::vector<area> &areas()
{
    static std::vector<area> all = [] {
        std::vector<area> v;
        for (const screen_layout::place &p : screen_layout::places) {
            area a{p.name, p.x, p.y + screen_layout::row_offset, 0, {}, {}, "black"};
            int rows = 0;
            for (const screen_layout::draw_form &f : screen_layout::forms)
                if (f.where == &p) {
                    // This one width is the row stride for the data of every candidate here, so
                    // all forms drawn at a place must be equally wide.
                    a.words = f.words;
                    rows = std::max(rows, f.rows);
                    a.candidates.push_back({f.name, f.data, f.rows});
                    if (all_black(f))
                        a.showing = f.name;
                }
            // The added candidate is as tall as the tallest form, so it matches only when every
            // row a picture could cover is black.
            if (a.showing == "black")
                a.candidates.push_back({"black", nullptr, rows});
            find_probes(a);
            v.push_back(std::move(a));
        }
        return v;
    }();
    return all;
}

bool active = false;

// The comparison over the candidate's own rows decides; the probes lie inside it and only make a
// mismatch cheaper to find. Rows below the candidate are not read.
bool matches(const area &a, const candidate &c, const uint32_t *fb)
{
    for (const probe &p : a.probes)
        if (p.row < c.rows && fb[(a.row0 + p.row) * row_words + a.x + p.col] != word_of(c, p.row, p.col, a.words))
            return false;
    for (int r = 0; r < c.rows; r++) {
        const uint32_t *line = fb + (a.row0 + r) * row_words + a.x;
        if (c.data) {
            if (memcmp(line, c.data + r * a.words, a.words * sizeof(uint32_t)) != 0)
                return false;
        } else {
            for (int w = 0; w < a.words; w++)
                if (line[w] != ycbcr::black)
                    return false;
        }
    }
    return true;
}

// The first match in table order wins, which matters when a short picture equals the top rows of a
// taller one.
std::string classify(const area &a, const uint32_t *fb)
{
    for (const candidate &c : a.candidates)
        if (matches(a, c, fb))
            return c.name;
    return "other";
}

} // namespace

void prepare() { areas(); }

void start()
{
    // Must come before check(), which returns at once while this is false.
    active = true;
    check();
}

void check()
{
    if (!active || !console::take_written_for_watch())
        return;
    const uint32_t *fb = framebuffer_memory::cached();
    for (area &a : areas()) {
        std::string now_showing = classify(a, fb);
        if (now_showing != a.showing) {
            a.showing = now_showing;
            trace::event("show %s %s", a.name.c_str(), a.showing.c_str());
        }
    }
}

std::vector<size_t> telling_words()
{
    std::vector<size_t> words;
    for (const area &a : areas())
        for (const probe &p : a.probes)
            words.push_back(static_cast<size_t>(a.row0 + p.row) * row_words + a.x + p.col);
    // unique() drops only equal neighbours, so the words have to be sorted first.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// The reference stays good and follows later checks, as the table is static and keeps its entries.
// An unknown name gives an empty string.
const std::string &showing(const std::string &name)
{
    for (const area &a : areas())
        if (a.name == name)
            return a.showing;
    static const std::string none;
    return none;
}

} // namespace screen_watch
