// text_console.h -- the text console every target draws into its framebuffer
//
// White on black in 8x16 cells from the framebuffer's top-left corner, one
// line per 16 rows. A line past the last scrolls the whole framebuffer up
// 16 rows (pictures too) and blackens the bottom 16.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace text_console {

// Attach to a framebuffer of width x height pixels (320 words per row for
// 640 pixels) and clear it to black. The cursor goes to the top-left cell.
void attach(uint32_t *framebuffer, int width, int height);
// Draw text at the cursor: '\n' starts a new line, '\r' returns to column 0,
// a line wraps after the last column. Ignored until attached.
void write(const char *text, size_t length);

int columns();
int lines();

} // namespace text_console
