// snapshot.h -- the framebuffer as a PNG, through the full-range conversion
#pragma once
#include <string>

namespace snapshot {

// Black if the output was never on. Exits with status 2 if it cannot write.
void write(const std::string &path);

} // namespace snapshot
