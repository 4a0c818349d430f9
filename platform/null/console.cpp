// console.cpp -- no text console: the C library's stdout goes wherever the
// host sends it
#include "console.h"

void CON_Init(void *, int, int, int, int, int) {}
