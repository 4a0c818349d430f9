// picture_rect.h -- where the 4:3 picture goes in a window, and the window's size
#pragma once
#include <vector>

struct picture_rect {
    int x, y, w, h;
};

// The largest 4:3 rectangle inside an output of w x h pixels, centred.
picture_rect fit_picture(int w, int h);

// The black around `picture` in an output of w x h pixels: up to four
// rectangles that, with the picture, cover the output once. Returns how
// many it put in `bars`.
int picture_bars(int w, int h, const picture_rect &picture, picture_rect bars[4]);

// Nearest-neighbour scaling of `from` pixels to `to`, each output pixel
// showing the input pixel under its middle: edges[k] is the first output
// pixel that shows input pixel k, edges[from] is `to`.
void scaled_edges(int from, int to, std::vector<int> &edges);

// The window's starting scale (times 640 x 480): the one asked for, or
// else 2, or the largest that fits the usable screen, 1 at least.
int start_scale(int asked, int screen_w, int screen_h);
