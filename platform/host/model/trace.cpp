#include "trace.h"

#include "console_clock.h"

#include <stdarg.h>
#include <stdio.h>

#include <string>

namespace trace {
namespace {

FILE *out = nullptr;
std::string pending;

void escaped(const std::string &s)
{
    for (unsigned char c : s) {
        switch (c) {
        case '\n': fputs("\\n", out); break;
        case '\r': fputs("\\r", out); break;
        case '\t': fputs("\\t", out); break;
        case '"': fputs("\\\"", out); break;
        case '\\': fputs("\\\\", out); break;
        default:
            if (c < 0x20 || c >= 0x7F)
                fprintf(out, "\\%03o", c);
            else
                fputc(c, out);
        }
    }
}

} // namespace

bool open(const char *path)
{
    out = fopen(path, "w");
    if (!out)
        return false;
    static char buffer[1 << 16];
    setvbuf(out, buffer, _IOFBF, sizeof buffer);
    return true;
}


void flush_text()
{
    if (pending.empty())
        return;
    if (out) {
        fprintf(out, "%lld print \"", static_cast<long long>(console::now()));
        escaped(pending);
        fputs("\"\n", out);
    }
    pending.clear();
}

void event(const char *fmt, ...)
{
    if (!out)
        return;
    flush_text();
    fprintf(out, "%lld ", static_cast<long long>(console::now()));
    va_list ap;
    va_start(ap, fmt);
    vfprintf(out, fmt, ap);
    va_end(ap);
    fputc('\n', out);
}

void text(const char *s, size_t n)
{
    if (out)
        pending.append(s, n);
}

void close()
{
    flush_text();
    if (out)
        fclose(out);
    out = nullptr;
}

} // namespace trace
