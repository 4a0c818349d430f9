// framebuffer_compare.h -- how often the page compares the framebuffer
//
// The page finds a store into the framebuffer by comparing it with a copy
// (framebuffer_memory.cpp). The trace says at which platform call the
// screen changed, so with a trace the block is compared at every call.
// Without one nothing needs that moment more closely than the field: the
// block is compared once a field, when the canvas is drawn, and then a
// quarter of its rows in turn. A picture or a line of text covers many
// rows, so its change is seen in its own field; a change within fewer than
// four rows is seen at most three fields later.
#pragma once

namespace framebuffer_compare {
void at_every_call(bool every_call);
} // namespace framebuffer_compare
