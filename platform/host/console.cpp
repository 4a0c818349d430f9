// console.cpp -- CON_Init on a host: the shared text console fed by stdout
#include "console.h"

#include "console_stream.h"
#include "text_console.h"

#include <stdint.h>

void CON_Init(void *framebuffer, int, int, int width, int height, int)
{
    text_console::attach(static_cast<uint32_t *>(framebuffer), width, height);
    console_stream::install();
}
