// console_text.h -- the text the game writes, as the console model sees it
//
// CON_Init draws stdout and stderr on the text console (text_console.h);
// the driver passes every piece of text here too (console_stream's echo),
// where the trace takes it and hooks read it.
#pragma once
#include <stddef.h>

#include <functional>

namespace console {

void text_written(const char *text, size_t length);
// Hooks run for every piece of text the program writes.
void on_text(std::function<void(const char *, size_t)> hook);

} // namespace console
