// framebuffer_compare.h -- how the page finds what was drawn
//
// The page's memory has no pages to protect, so a store into the
// framebuffer is found by comparing the block with a copy of it
// (framebuffer_memory.cpp). The trace says at which platform call the
// screen changed, so with a trace the whole block is compared at every
// call. Without one nothing needs that moment more closely than the field,
// and a field's look is small: the text console says when it draws; the
// few words that tell each screen area's pictures apart (screen_watch.h)
// show any of the game's pictures drawn over another; and one row in 60
// is compared in turn, so that any other store is seen within 60 fields.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace framebuffer_compare {

// Compare the whole block at every platform call (a trace is kept), or
// look once a field. Set before the game starts.
void at_every_call(bool every_call);
// The text console drew into the block: the next look finds it changed.
void text_drawn();
// Whether the block differs from the copy `seen` (both `bytes` long, in
// rows of 1280 bytes), as far as this look goes.
bool differs(const uint8_t *block, const uint8_t *seen, size_t bytes);

} // namespace framebuffer_compare
