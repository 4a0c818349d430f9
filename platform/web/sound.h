// sound.h -- what is heard, through the page's audio output
//
// At each field the output's synthesiser takes up what the console model
// hears (sound_watch.h); the page's audio output asks for blocks of
// samples as it plays (library_tavlo.js).
#pragma once

namespace sound {
void follow();
} // namespace sound
