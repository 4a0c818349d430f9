// stdio.h -- formatted output to the console's standard output
#pragma once
#include <stdarg.h>
#include <stddef.h>

#define EOF (-1)

#ifdef __cplusplus
extern "C" {
#endif

// Conversions: d i u x X o c s p %, flags - 0 + space, width, precision,
// length h l ll z. Output is unbuffered.
int printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
int vprintf(const char *format, va_list args);
int snprintf(char *buffer, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
int vsnprintf(char *buffer, size_t size, const char *format, va_list args);
int puts(const char *text);
int putchar(int c);

#ifdef __cplusplus
}
#endif
