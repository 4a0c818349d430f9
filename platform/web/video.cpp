// video.cpp -- the video interface: staged settings and the field wait
#include "video.h"

#include "framebuffer_block.h"
#include "page.h"
#include "video_output.h"
#include "web_clock.h"

#include <stdint.h>

namespace {

int staged_rows = 480, shown_rows = 480;
bool staged_black = true, shown_black = true;
const uint32_t *staged_fb = nullptr, *shown_fb = nullptr;

} // namespace

namespace video_output {
bool on() { return !shown_black && shown_fb; }
int rows() { return shown_rows; }
const uint32_t *framebuffer() { return shown_fb; }
} // namespace video_output

void VIDEO_Init(void) {}

uint32_t VIDEO_GetCurrentTvMode(void) { return page::tv_mode(); }

void VIDEO_Configure(GXRModeObj *rmode) { staged_rows = rmode->xfbHeight; }

// Either view of the block names it; the page reads the one it has.
void VIDEO_SetNextFramebuffer(void *fb) { staged_fb = framebuffer_block::words(fb); }

void VIDEO_SetBlack(int black) { staged_black = black != 0; }

void VIDEO_Flush(void)
{
    shown_rows = staged_rows;
    shown_black = staged_black;
    shown_fb = staged_fb;
}

void VIDEO_WaitVSync(void)
{
    web_clock::wait_until(web_clock::boundary(web_clock::next_after(web_clock::now_us())), false);
    page::mark("vsync", static_cast<double>(web_clock::now_us()));
}
