/*
 * Scales the framebuffer into an SDL window surface with black bars around a 4:3 picture. open
 * makes the window and has to succeed before refresh, which is called for each field: it converts
 * what changed, then redraws either those parts or, when damaged is set, the whole window. A full
 * redraw also rebuilds the scaling tables that partial drawing reads, so anything that changes the
 * surface size or the row count has to set damaged.
 */
#include "screen.h"

#include "frame_pixels.h"
#include "picture_rect.h"
#include "timing_log.h"

#include <SDL.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace screen {
namespace {

SDL_Window *the_window = nullptr;
// The window's pixels, which SDL sends on; a new one once the size changed.
SDL_Surface *surface = nullptr;
// The size at the last full redraw, kept apart from surface because SDL frees the old surface on a
// resize, and a new one could turn up at the same address.
int surface_w = 0, surface_h = 0;
std::unique_ptr<frame_pixels> frame;
// Starts true so that the first drawing is a full one, which fills place and the tables below.
bool damaged = true;
bool picture_shown = false;
picture_rect place;
// Where each framebuffer column and row starts in the picture, and its end.
std::vector<int> column_at, row_at;
// The framebuffer column each column of the picture shows.
std::vector<int> column_from;
// One row of the picture as the window shows it, 0xFFRRGGBB.
std::vector<uint32_t> line;

// Both formats lay a pixel out as the frame's own 32-bit words do, so draw can store them without
// converting.
bool surface_is_rgb32()
{
    const Uint32 f = surface->format->format;
    return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
}

// Framebuffer row r's pixels [p, p + n), scaled into the surface. Returns
// the window rows and columns drawn.
SDL_Rect draw(int r, int p, int n)
{
    // At 1280 x 960 with 480 rows each pixel covers 2 x 2: r = 3, p = 10, n = 2 gives columns 20
    // to 23 and rows 6 and 7. In a window smaller than the framebuffer some pixels cover nothing,
    // and the result is then an empty rectangle.
    const int x0 = column_at[static_cast<size_t>(p)], x1 = column_at[static_cast<size_t>(p + n)];
    const int y0 = row_at[static_cast<size_t>(r)], y1 = row_at[static_cast<size_t>(r + 1)];
    if (x0 == x1 || y0 == y1)
        return {0, 0, 0, 0};
    const int bytes = surface->format->BytesPerPixel;
    auto out_row = [&](int y) {
        return static_cast<uint8_t *>(surface->pixels) + (place.y + y) * surface->pitch + (place.x + x0) * bytes;
    };
    const uint32_t *from = frame->row(r);
    const int *source = column_from.data();
    const size_t row_bytes = static_cast<size_t>(x1 - x0) * 4;
    if (surface_is_rgb32()) {
        // The first row scaled into the window, the others copies of it.
        uint32_t *to = reinterpret_cast<uint32_t *>(out_row(y0));
        for (int x = x0; x < x1; x++)
            *to++ = from[source[x]];
        for (int y = y0 + 1; y < y1; y++)
            memcpy(out_row(y), out_row(y0), row_bytes);
    } else {
        uint32_t *to = line.data();
        for (int x = x0; x < x1; x++)
            *to++ = from[source[x]];
        // The row is scaled once into line, then converted anew for each window row it covers.
        for (int y = y0; y < y1; y++)
            SDL_ConvertPixels(x1 - x0, 1, SDL_PIXELFORMAT_RGB888, line.data(), (x1 - x0) * 4, surface->format->format,
                              out_row(y), surface->pitch);
    }
    return {place.x + x0, place.y + y0, x1 - x0, y1 - y0};
}

// The whole window: black around the picture, the picture scaled into it.
SDL_Rect draw_all()
{
    place = fit_picture(surface->w, surface->h);
    scaled_edges(frame_pixels::width, place.w, column_at);
    scaled_edges(frame->rows(), place.h, row_at);
    // Turns the edges round: column_at tells where a framebuffer column starts, column_from which
    // one a picture column shows, so draw needs one lookup for each pixel.
    column_from.resize(static_cast<size_t>(place.w));
    for (int k = 0; k < frame_pixels::width; k++)
        for (int x = column_at[static_cast<size_t>(k)]; x < column_at[static_cast<size_t>(k + 1)]; x++)
            column_from[static_cast<size_t>(x)] = k;
    line.resize(static_cast<size_t>(place.w));
    picture_rect bars[4];
    const int n = picture_bars(surface->w, surface->h, place, bars);
    for (int k = 0; k < n; k++) {
        const SDL_Rect bar = {bars[k].x, bars[k].y, bars[k].w, bars[k].h};
        SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    for (int r = 0; r < frame->rows(); r++)
        draw(r, 0, frame_pixels::width);
    return {0, 0, surface->w, surface->h};
}

// What the last update changed; returns where it lies in the window.
SDL_Rect draw_changed(const row_span &rows)
{
    // Starts inside out, so the first rectangle drawn sets all four sides, and left stays at or
    // beyond right if nothing was drawn.
    int left = surface->w, right = 0, top = surface->h, bottom = 0;
    for (int r = rows.first; r < rows.first + rows.count; r++) {
        const row_span columns = frame->changed_in(r);
        if (columns.empty())
            continue;
        const SDL_Rect d = draw(r, columns.first, columns.count);
        if (d.w == 0)
            continue;
        left = std::min(left, d.x);
        right = std::max(right, d.x + d.w);
        top = std::min(top, d.y);
        bottom = std::max(bottom, d.y + d.h);
    }
    if (left >= right)
        return {0, 0, 0, 0};
    // One rectangle round everything drawn. It may take in unchanged pixels between two changed
    // rows; the surface still holds those from before.
    return {left, top, right - left, bottom - top};
}

} // namespace

bool open(int scale, int rows, std::string &error)
{
    // Stands in for a screen size SDL cannot give: large enough for the default scale of 2.
    SDL_Rect usable = {0, 0, 1 << 16, 1 << 16};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int s = start_scale(scale, usable.w, usable.h);
    // The size is 640 x 480 steps whatever the row count. With high DPI the surface can have more
    // pixels than this, so drawing goes by the surface's size.
    the_window = SDL_CreateWindow("tavlo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * s, 480 * s,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (the_window)
        surface = SDL_GetWindowSurface(the_window);
    if (!the_window || !surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(the_window, 160, 120);
    frame = std::make_unique<frame_pixels>(rows);
    // Paints the window black before the game has a picture. frame has to exist by now, because
    // refresh reads its row count.
    refresh(nullptr, rows, false);
    return true;
}

void set_title(const char *title)
{
    if (the_window)
        SDL_SetWindowTitle(the_window, title);
}

void refresh(const uint32_t *framebuffer, int rows, bool look)
{
    if (rows != frame->rows()) {
        // The new copy is black, so the framebuffer has to be compared with it even if the caller
        // saw no change.
        frame = std::make_unique<frame_pixels>(rows);
        damaged = true;
        look = true;
    }
    row_span changed;
    if (framebuffer && look)
        changed = frame->update(framebuffer);
    // Nothing new to show: the window is left alone.
    if (!damaged && changed.empty())
        return;
    // Resized: SDL gives the window new pixels.
    SDL_Surface *now = SDL_GetWindowSurface(the_window);
    if (!now)
        return;
    if (now != surface || now->w != surface_w || now->h != surface_h) {
        surface = now;
        surface_w = now->w;
        surface_h = now->h;
        damaged = true;
    }
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    const SDL_Rect drawn = damaged ? draw_all() : draw_changed(changed);
    if (locked)
        SDL_UnlockSurface(surface);
    damaged = false;
    if (drawn.w > 0)
        SDL_UpdateWindowSurfaceRects(the_window, &drawn, 1);
    // Marked once, at the first drawing that has a framebuffer; the black window from open does
    // not count.
    if (framebuffer && !picture_shown) {
        picture_shown = true;
        timing_log::mark("first-frame");
    }
}

SDL_Window *window() { return the_window; }

// Draws nothing itself; the next refresh repaints the whole window.
void damage() { damaged = true; }

void toggle_fullscreen()
{
    // SDL's desktop full screen flag includes this bit, so the mode set below is recognised on the
    // next toggle.
    const bool full = SDL_GetWindowFlags(the_window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(the_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    damaged = true;
}

void close()
{
    if (the_window)
        SDL_DestroyWindow(the_window);
    // The surface belongs to the window and goes with it, so it is forgotten here, not freed.
    surface = nullptr;
    the_window = nullptr;
}

} // namespace screen
