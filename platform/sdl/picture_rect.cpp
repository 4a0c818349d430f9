#include "picture_rect.h"

#include <stddef.h>

picture_rect fit_picture(int w, int h)
{
    if (w <= 0 || h <= 0)
        return {0, 0, 0, 0};
    int pw = w, ph = w * 3 / 4;
    if (ph > h) {
        ph = h;
        pw = h * 4 / 3;
    }
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

int picture_bars(int w, int h, const picture_rect &p, picture_rect bars[4])
{
    const picture_rect all[4] = {
        {0, 0, w, p.y},                       // above
        {0, p.y + p.h, w, h - p.y - p.h},     // below
        {0, p.y, p.x, p.h},                   // left
        {p.x + p.w, p.y, w - p.x - p.w, p.h}, // right
    };
    int n = 0;
    for (const picture_rect &b : all)
        if (b.w > 0 && b.h > 0)
            bars[n++] = b;
    return n;
}

void scaled_edges(int from, int to, std::vector<int> &edges)
{
    // Output pixel x shows the input pixel under its middle, (x + 1/2) *
    // from / to rounded down: the first x for k is (2k to - from) / 2 from
    // rounded up.
    edges.resize(static_cast<size_t>(from) + 1);
    edges[0] = 0;
    for (int k = 1; k <= from; k++) {
        const long long above = 2LL * k * to - from, per = 2LL * from;
        edges[static_cast<size_t>(k)] = static_cast<int>((above + per - 1) / per);
    }
}

int start_scale(int asked, int screen_w, int screen_h)
{
    if (asked > 0)
        return asked;
    int scale = 2;
    while (scale > 1 && (640 * scale > screen_w || 480 * scale > screen_h))
        scale--;
    return scale;
}
