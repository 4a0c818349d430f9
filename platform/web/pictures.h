// pictures.h -- the page's lit boards put back together before the game starts
//
// The page's program carries each lit board as its difference from the
// unlit board (platform/web/CMakeLists.txt); unpack() ors the unlit board
// back in, word by word, so that the game's arrays and the catalogue's
// (one and the same) hold the artwork's words. Once only; before it, a lit
// board's words are not the picture's.
#pragma once

namespace pictures {

void unpack();

} // namespace pictures
