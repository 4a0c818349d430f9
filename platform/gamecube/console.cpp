// console.cpp -- CON_Init and where standard output goes
//
// Everything written to stdout or stderr goes to the debug channel and,
// once CON_Init has attached it, to the text console in the framebuffer.
#include "console.h"

#include "exi.h"
#include "screen_watch.h"
#include "stdout_sink.h"
#include "text_console.h"
#include "trace_out.h"

#include <stdint.h>

void CON_Init(void *framebuffer, int, int, int width, int height, int)
{
    text_console::attach(static_cast<uint32_t *>(framebuffer), width, height);
}

// The debug channel's readers end a line at a carriage return.
void stdout_write(const char *text, size_t length)
{
    size_t from = 0;
    for (size_t k = 0; k < length; k++) {
        if (text[k] != '\n')
            continue;
        exi::debug_write(text + from, k - from);
        exi::debug_write("\r", 1);
        from = k + 1;
    }
    exi::debug_write(text + from, length - from);
    text_console::write(text, length);
    screen_watch::text_drawn();
    trace_out::text(text, length);
}
