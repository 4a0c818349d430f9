#include "screen.h"

#include "frame_pixels.h"
#include "picture_rect.h"
#include "timing_log.h"

#include <SDL.h>

#include <memory>

namespace screen {
namespace {

SDL_Window *window = nullptr;
SDL_Renderer *renderer = nullptr;
SDL_Texture *texture = nullptr;
std::unique_ptr<frame_pixels> frame;
bool damaged = true;
bool picture_shown = false;

bool make_texture(int rows)
{
    if (texture)
        SDL_DestroyTexture(texture);
    // The pixels are 0xFFRRGGBB words, which both formats read alike. In
    // the window's own format and opaque, the copy to the window is a plain
    // stretch: no blending, no conversion of each pixel.
    const Uint32 format = SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ARGB8888
                                                                                        : SDL_PIXELFORMAT_RGB888;
    texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, frame_pixels::width, rows);
    frame = std::make_unique<frame_pixels>(rows);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_UpdateTexture(texture, nullptr, frame->pixels(), frame_pixels::width * 4);
    }
    damaged = true;
    return texture != nullptr;
}

void present()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const picture_rect r = fit_picture(w, h);
    const SDL_Rect to = {r.x, r.y, r.w, r.h};
    // Black only around the picture: each pixel is drawn once.
    picture_rect bars[4];
    SDL_Rect black[4];
    const int n = picture_bars(w, h, r, bars);
    for (int k = 0; k < n; k++)
        black[k] = {bars[k].x, bars[k].y, bars[k].w, bars[k].h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer, black, n);
    SDL_RenderCopy(renderer, texture, nullptr, &to);
    SDL_RenderPresent(renderer);
}

} // namespace

bool open(int scale, int rows, std::string &error)
{
    SDL_Rect usable = {0, 0, 1 << 16, 1 << 16};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int s = start_scale(scale, usable.w, usable.h);
    window = SDL_CreateWindow("tavlo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * s, 480 * s,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window)
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (!window || !renderer || !make_texture(rows)) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window, 160, 120);
    present();
    return true;
}

void set_title(const char *title)
{
    if (window)
        SDL_SetWindowTitle(window, title);
}

void refresh(const uint32_t *framebuffer, int rows, bool look)
{
    if (rows != frame->rows()) {
        make_texture(rows);
        look = true;
    }
    if (framebuffer && look) {
        const row_span changed = frame->update(framebuffer);
        if (!changed.empty()) {
            const SDL_Rect band = {0, changed.first, frame_pixels::width, changed.count};
            SDL_UpdateTexture(texture, &band, frame->row(changed.first), frame_pixels::width * 4);
            damaged = true;
        }
    }
    if (!damaged)
        return;
    damaged = false;
    present();
    if (framebuffer && !picture_shown) {
        picture_shown = true;
        timing_log::mark("first-frame");
    }
}

void damage() { damaged = true; }

void toggle_fullscreen()
{
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    damaged = true;
}

void close()
{
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
}

} // namespace screen
