// attract_pace.h -- a stick schedule that brings the attract mode to a pace
//
// Each poll's speed step reads the stick as the poll's sample holds it, and
// a poll's sample is the last field boundary at or before its scan. A
// search over the fields, with the main stick up or at rest for each
// field's sample, finds the earliest schedule after which an attract frame
// begins at a field boundary with the pace at `target` and the stick at
// rest, so that the pace stays there.
#pragma once
#include "timing.h"

#include <stdint.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace attract_pace {

constexpr int64_t sleep_of(int multipler) { return 25000 - 100 * multipler; }

struct plan {
    bool found = false;
    int64_t frame = 0;  // the field boundary where the frame at the pace begins
    std::string script; // the stick's moves, at rest from `frame` on
};

inline plan reach(int target, bool pal, int fields = 400)
{
    struct node {
        int multipler, polls; // polls done in the frame
        int64_t scan;         // the next poll's scan
        size_t parent;
        bool up;              // the stick at the sample that led here
    };
    std::vector<std::vector<node>> layers(2);
    // Start-up waits for boundary 1, where the first frame begins.
    layers[1].push_back({0, 0, timing::field(1, pal) + sleep_of(0), 0, false});
    for (int64_t k = 1; k < fields; k++) {
        const int64_t boundary = timing::field(k, pal), next = timing::field(k + 1, pal);
        for (size_t n = 0; n < layers[k].size(); n++) {
            const node &x = layers[k][n];
            if (x.multipler == target && x.polls == 0 && x.scan == boundary + sleep_of(target)) {
                plan p{true, boundary, ""};
                bool up = false;
                std::vector<bool> ups(k + 1, false);
                for (int64_t j = k, i = static_cast<int64_t>(n); j > 1; j--) {
                    ups[j - 1] = layers[j][i].up;
                    i = static_cast<int64_t>(layers[j][i].parent);
                }
                for (int64_t j = 1; j <= k; j++)
                    if (ups[j] != up) {
                        up = ups[j];
                        p.script += std::to_string(timing::field(j, pal) - 1) + "us stick main " + (up ? "127" : "0") + "\n";
                    }
                return p;
            }
        }
        layers.emplace_back();
        std::set<std::tuple<int, int, int64_t>> seen;
        for (size_t n = 0; n < layers[k].size(); n++)
            for (bool up : {true, false}) {
                node x = layers[k][n];
                // Up all the way to a fast pace: the search starts there.
                if (!up && x.multipler < 200)
                    continue;
                while (x.scan < next) {
                    if (up && x.multipler <= 245)
                        x.multipler++;
                    if (++x.polls == 20) {
                        x.polls = 0;
                        x.scan = timing::vsync_after(x.scan, pal) + sleep_of(x.multipler);
                    } else {
                        x.scan += sleep_of(x.multipler);
                    }
                }
                x.parent = n;
                x.up = up;
                if (seen.insert({x.multipler, x.polls, x.scan}).second)
                    layers[k + 1].push_back(x);
            }
    }
    return {};
}

} // namespace attract_pace
