// console.cpp -- CON_Init, and stdout and stderr into the text console
#include "console.h"

#include "console_text.h"
#include "framebuffer_compare.h"
#include "page.h"
#include "score.h"
#include "text_console.h"

#include <emscripten.h>
#include <stdint.h>

void CON_Init(void *framebuffer, int, int, int width, int height, int)
{
    text_console::attach(static_cast<uint32_t *>(framebuffer), width, height);
    framebuffer_compare::text_drawn();
}

// Everything written to stdout or stderr comes here (library_tavlo.js),
// unbuffered: drawn on the console (which the framebuffer's compare is
// told), told to the console model (the trace), and echoed to the page.
extern "C" EMSCRIPTEN_KEEPALIVE void tavlo_console_write(const char *text, size_t length)
{
    text_console::write(text, length);
    framebuffer_compare::text_drawn();
    console::text_written(text, length);
    page::echo(text, length);
    score::printed(text, length);
}
