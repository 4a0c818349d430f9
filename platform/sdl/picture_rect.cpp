#include "picture_rect.h"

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

int start_scale(int asked, int screen_w, int screen_h)
{
    if (asked > 0)
        return asked;
    int scale = 2;
    while (scale > 1 && (640 * scale > screen_w || 480 * scale > screen_h))
        scale--;
    return scale;
}
