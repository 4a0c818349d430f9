// sound.h -- what the screen says is heard, through the page's audio
//
// At every platform call the shared recogniser looks at the framebuffer;
// the shared synthesiser renders for the page's audio output, which asks
// for blocks of samples as it plays (library_tavlo.js).
#pragma once

namespace sound {
void update();
} // namespace sound
