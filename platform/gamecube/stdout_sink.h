// stdout_sink.h -- the one place the C library's output goes
#pragma once
#include <stddef.h>

// Unbuffered: every call of printf, puts or putchar ends here at once.
void stdout_write(const char *text, size_t length);
