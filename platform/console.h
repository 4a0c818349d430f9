// console.h -- text console drawn into the framebuffer
#pragma once

// Attach the console to a framebuffer and clear it to black. stdout and
// stderr then print white on black in 8x16 cells from the framebuffer's
// top-left corner (xstart and ystart do not move them): width/8 columns,
// height/16 lines. A line past the last scrolls the whole framebuffer up
// 16 rows and blackens the bottom 16.
void CON_Init(void *framebuffer, int xstart, int ystart, int width, int height, int stride);
