// console_video.h -- what the video output shows, as the game last flushed it
//
// The game stages a mode and black or picture through the VIDEO_ calls;
// VIDEO_Flush applies them, and a driver shows what they say at each field
// boundary: the framebuffer (framebuffer_memory.h's block, read through
// its cached view) when the output is on, else black.
#pragma once
#include <stdint.h>

namespace console {

// Whether the framebuffer is shown (else the output is black), and its rows.
bool output_on();
int output_rows();
// Whether the output was ever switched on.
bool output_was_on();

// Whether the game stored into the framebuffer since the driver last asked;
// the screen watch's own look does not count as the driver's.
bool take_picture_changed();
// The same for the screen watch.
bool take_written_for_watch();

} // namespace console
