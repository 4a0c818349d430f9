// stdio.cpp -- printf and friends over one formatter
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "stdout_sink.h"

namespace {

// Where formatted characters go: a bounded buffer, or stdout in chunks.
struct output {
    char *buffer;
    size_t size;     // room in buffer, terminator included; 0 for stdout
    // Counts characters past the end of the buffer too, so vsnprintf can return the length the
    // whole text would have had.
    size_t produced; // characters formatted so far
    bool to_stdout;
    char chunk[64];
    // Characters waiting in chunk; below 64 between calls of put, which empties a full chunk at
    // once.
    size_t pending;

    void put(char c)
    {
        // The bounded case stores only while a place for the terminator remains: with size 4,
        // indexes 0 to 2 are written and index 3 is kept. Size 0 stores nothing, so a null buffer
        // is never touched then.
        if (to_stdout) {
            chunk[pending++] = c;
            if (pending == sizeof chunk)
                flush();
        } else if (produced + 1 < size) {
            buffer[produced] = c;
        }
        produced++;
    }
    // A zero or negative count writes nothing, so callers pass width minus length without clamping
    // it.
    void repeat(char c, int n)
    {
        for (; n > 0; n--)
            put(c);
    }
    void flush()
    {
        if (pending)
            stdout_write(chunk, pending);
        pending = 0;
    }
};

struct directive {
    bool left = false, zero = false, plus = false, space = false;
    int width = 0;
    // Negative means no precision was given, which differs from a precision of 0.
    int precision = -1;
};

// Pads with spaces only; the zero flag has no effect on text. The length is explicit, so a zero
// byte from %c is written like any other character.
void put_text(output &out, const directive &s, const char *text, size_t length)
{
    const int pad = s.width - static_cast<int>(length);
    if (!s.left)
        out.repeat(' ', pad);
    for (size_t k = 0; k < length; k++)
        out.put(text[k]);
    if (s.left)
        out.repeat(' ', pad);
}

// Takes the magnitude and the sign separately. Output order is spaces, sign, zeros, digits,
// trailing spaces: "%+06d" of 42 has length 3 and pad 3 and gives "+00042", while "%6.4d" gives
// two spaces and "0042".
void put_number(output &out, directive s, unsigned long long value, bool negative, unsigned base, bool upper)
{
    // The longest case is a 64-bit value in octal, 22 digits.
    char digits[24];
    int n = 0;
    const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Digits come out lowest first and are written back to front below. Testing at the end gives
    // the value 0 its one digit.
    do {
        digits[n++] = set[value % base];
        value /= base;
    } while (value != 0);
    // An explicit precision of 0 prints no digits for the value 0; sign and padding still apply.
    if (s.precision == 0 && n == 1 && digits[0] == '0')
        n = 0;
    const char sign = negative ? '-' : s.plus ? '+' : s.space ? ' ' : 0;
    const int zeros = s.precision > n ? s.precision - n : 0;
    int length = n + zeros + (sign ? 1 : 0);
    int pad = s.width - length;
    // Left alignment or a precision overrides the zero flag, and the padding is then spaces.
    const bool zero_pad = s.zero && !s.left && s.precision < 0;
    if (!s.left && !zero_pad)
        out.repeat(' ', pad);
    // The sign goes before the zero padding but after space padding.
    if (sign)
        out.put(sign);
    if (zero_pad)
        out.repeat('0', pad);
    out.repeat('0', zeros);
    while (n > 0)
        out.put(digits[--n]);
    if (s.left)
        out.repeat(' ', pad);
}

void format(output &out, const char *f, va_list args)
{
    while (*f) {
        if (*f != '%') {
            out.put(*f++);
            continue;
        }
        f++;
        directive s;
        // Flags may come in any order and repeat. A leading 0 is taken here, so "%05d" gives the
        // zero flag and width 5.
        for (;; f++) {
            if (*f == '-')
                s.left = true;
            else if (*f == '0')
                s.zero = true;
            else if (*f == '+')
                s.plus = true;
            else if (*f == ' ')
                s.space = true;
            else
                break;
        }
        if (*f == '*') {
            s.width = va_arg(args, int);
            // A negative width argument means left alignment in the width without its sign.
            if (s.width < 0) {
                s.left = true;
                s.width = -s.width;
            }
            f++;
        }
        for (; *f >= '0' && *f <= '9'; f++)
            s.width = s.width * 10 + (*f - '0');
        if (*f == '.') {
            f++;
            // A point with no digits after it means precision 0. A negative precision from an
            // argument counts as none given.
            s.precision = 0;
            if (*f == '*') {
                s.precision = va_arg(args, int);
                f++;
            }
            for (; *f >= '0' && *f <= '9'; f++)
                s.precision = s.precision * 10 + (*f - '0');
        }
        int longs = 0;
        bool size_arg = false;
        for (;; f++) {
            // One l selects long, two or more long long. An h is only skipped, because short and
            // char arguments arrive promoted to int.
            if (*f == 'l')
                longs++;
            else if (*f == 'z')
                size_arg = true;
            else if (*f != 'h')
                break;
        }
        // At the end of the string f stays on the terminator, and the 0 falls to the default case.
        const char conversion = *f ? *f++ : 0;
        switch (conversion) {
        case 'd':
        case 'i': {
            long long v = longs >= 2 ? va_arg(args, long long)
                          : longs == 1 ? va_arg(args, long)
                          : size_arg ? static_cast<long long>(va_arg(args, size_t))
                                     : va_arg(args, int);
            const bool negative = v < 0;
            // Negating in unsigned arithmetic also works for the lowest long long, whose magnitude
            // does not fit the signed type.
            put_number(out, s, negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v),
                       negative, 10, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            unsigned long long v = longs >= 2 ? va_arg(args, unsigned long long)
                                   : longs == 1 ? va_arg(args, unsigned long)
                                   : size_arg ? va_arg(args, size_t)
                                              : va_arg(args, unsigned int);
            const unsigned base = conversion == 'u' ? 10 : conversion == 'o' ? 8 : 16;
            put_number(out, s, v, false, base, conversion == 'X');
            break;
        }
        case 'p': {
            out.put('0');
            out.put('x');
            // A fresh directive, so width and flags in the format do not apply to pointers.
            directive hex;
            put_number(out, hex, reinterpret_cast<uintptr_t>(va_arg(args, void *)), false, 16, false);
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            put_text(out, s, &c, 1);
            break;
        }
        case 's': {
            const char *text = va_arg(args, const char *);
            if (!text)
                text = "(null)";
            // With a precision, at most that many characters are read.
            size_t length = 0;
            // The limit is tested before the character is read, so text without a terminator is
            // fine when a precision bounds it.
            while ((s.precision < 0 || length < static_cast<size_t>(s.precision)) && text[length])
                length++;
            put_text(out, s, text, length);
            break;
        }
        case '%':
            out.put('%');
            break;
        default:
            // The argument's type is unknown here, so later arguments could not be found;
            // formatting ends.
            return;
        }
    }
}

} // namespace

extern "C" {

int vsnprintf(char *buffer, size_t size, const char *f, va_list args)
{
    output out{buffer, size, 0, false, {}, 0};
    format(out, f, args);
    // Cut text is terminated in the last byte: "hello" with size 4 leaves "hel" and returns 5.
    if (size > 0)
        buffer[out.produced < size ? out.produced : size - 1] = 0;
    return static_cast<int>(out.produced);
}

int snprintf(char *buffer, size_t size, const char *f, ...)
{
    va_list args;
    va_start(args, f);
    const int n = vsnprintf(buffer, size, f, args);
    va_end(args);
    return n;
}

int vprintf(const char *f, va_list args)
{
    output out{nullptr, 0, 0, true, {}, 0};
    format(out, f, args);
    // put sends only full chunks, so the remainder must go out before the local buffer is gone.
    out.flush();
    return static_cast<int>(out.produced);
}

int printf(const char *f, ...)
{
    va_list args;
    va_start(args, f);
    const int n = vprintf(f, args);
    va_end(args);
    return n;
}

int puts(const char *text)
{
    const size_t n = strlen(text);
    stdout_write(text, n);
    stdout_write("\n", 1);
    return static_cast<int>(n + 1);
}

int putchar(int c)
{
    const char ch = static_cast<char>(c);
    stdout_write(&ch, 1);
    // Returned as unsigned char, so byte 0xFF gives 255 and not a negative value.
    return static_cast<unsigned char>(ch);
}

} // extern "C"
