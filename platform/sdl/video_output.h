// video_output.h -- what the video output shows, as the game last flushed it
//
// The game thread stages settings through the VIDEO_ calls; VIDEO_Flush
// applies them, and the event loop reads them at every field.
#pragma once
#include <stdint.h>

namespace video_output {

// The TV format the console reports (VI_NTSC, VI_PAL or VI_MPAL).
void set_tv_mode(uint32_t mode);

// Whether the framebuffer is shown (else the output is black), and its rows.
bool on();
int rows();

} // namespace video_output
