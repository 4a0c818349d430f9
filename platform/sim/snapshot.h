// snapshot.h -- the framebuffer as a PNG, through the full-range conversion
#pragma once
#include <string>

namespace snapshot {

// Black if the output is not on yet. Exits with status 2 if it cannot write.
void write(const std::string &path);
// Called when the video output is switched on.
void output_on();

} // namespace snapshot
