// video_output.h -- what the video output shows, as the game last flushed it
#pragma once
#include <stdint.h>

namespace video_output {

// Whether the framebuffer is shown (else the output is black), its rows,
// and the framebuffer (null until the game hands one over).
bool on();
int rows();
const uint32_t *framebuffer();

} // namespace video_output
