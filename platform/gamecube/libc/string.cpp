// string.cpp -- memory and string primitives, byte by byte or word by word
#include <stdint.h>
#include <string.h>

extern "C" {

void *memset(void *dest, int c, size_t n)
{
    unsigned char *d = static_cast<unsigned char *>(dest);
    const unsigned char b = static_cast<unsigned char>(c);
    // Up to three single bytes bring d to a word boundary for the word stores.
    while (n > 0 && (reinterpret_cast<uintptr_t>(d) & 3)) {
        *d++ = b;
        n--;
    }
    // Repeats the byte in all four places: 0xAB becomes 0xABABABAB.
    const uint32_t word = b * 0x01010101u;
    for (; n >= 4; n -= 4, d += 4)
        *reinterpret_cast<uint32_t *>(d) = word;
    while (n-- > 0)
        *d++ = b;
    return dest;
}

// Copies in ascending order, which memmove relies on for overlapping blocks with dest below src.
// Words are used only if both pointers are aligned; otherwise the byte loop does it all.
void *memcpy(void *__restrict dest, const void *__restrict src, size_t n)
{
    unsigned char *d = static_cast<unsigned char *>(dest);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    if (((reinterpret_cast<uintptr_t>(d) | reinterpret_cast<uintptr_t>(s)) & 3) == 0) {
        for (; n >= 4; n -= 4, d += 4, s += 4)
            *reinterpret_cast<uint32_t *>(d) = *reinterpret_cast<const uint32_t *>(s);
    }
    while (n-- > 0)
        *d++ = *s++;
    return dest;
}

void *memmove(void *dest, const void *src, size_t n)
{
    unsigned char *d = static_cast<unsigned char *>(dest);
    const unsigned char *s = static_cast<const unsigned char *>(src);
    if (d <= s || d >= s + n)
        return memcpy(dest, src, n); // front to back is safe
    // The copy starts from the ends, so n must be a multiple of 4 too for the end pointers to be
    // aligned.
    const bool words = ((reinterpret_cast<uintptr_t>(d) | reinterpret_cast<uintptr_t>(s) | n) & 3) == 0;
    d += n;
    s += n;
    if (words) {
        for (; n >= 4; n -= 4) {
            d -= 4;
            s -= 4;
            *reinterpret_cast<uint32_t *>(d) = *reinterpret_cast<const uint32_t *>(s);
        }
    }
    // Going down reads each source byte before it is overwritten: moving "abc" up by one stores c,
    // then b, then a.
    while (n-- > 0)
        *--d = *--s;
    return dest;
}

int memcmp(const void *a, const void *b, size_t n)
{
    // Bytes compare as unsigned, so 0x80 ranks above 0x7F.
    const unsigned char *p = static_cast<const unsigned char *>(a), *q = static_cast<const unsigned char *>(b);
    for (; n > 0; n--, p++, q++)
        if (*p != *q)
            return *p < *q ? -1 : 1;
    return 0;
}

size_t strlen(const char *s)
{
    size_t n = 0;
    while (s[n])
        n++;
    return n;
}

} // extern "C"
