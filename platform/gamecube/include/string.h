// string.h -- memory and string primitives
#pragma once
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void *memset(void *dest, int c, size_t n);
void *memcpy(void *__restrict dest, const void *__restrict src, size_t n);
// The ranges may overlap here; memcpy's restrict pointers promise they do not, so overlapping
// moves must use this one.
void *memmove(void *dest, const void *src, size_t n);
int memcmp(const void *a, const void *b, size_t n);
size_t strlen(const char *s);

#ifdef __cplusplus
}
#endif
