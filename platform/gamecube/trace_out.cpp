// trace_out.cpp -- lines written into the ring, each published whole
#include "trace_out.h"

#include "console_time.h"
#include "trace_events.h"
#include "trace_ring.h"

#include <stdarg.h>
#include <stdio.h>

trace_ring_record trace_ring;

namespace trace_out {
namespace {

uint32_t cursor = 0;     // bytes stored, published or not
bool in_print = false;   // a print line is open

void put(const char *s, size_t n)
{
    if (trace_ring.ended)
        return;
    // The index wraps while cursor keeps counting: from cursor 1048575, two bytes land at 1048575
    // and 0. As the ring size is a power of two, the index also stays continuous when the 32-bit
    // cursor overflows.
    for (size_t k = 0; k < n; k++)
        trace_ring.data[(cursor + k) % trace_ring_bytes] = s[k];
    cursor += static_cast<uint32_t>(n);
}

void put(const char *s)
{
    size_t n = 0;
    while (s[n])
        n++;
    put(s, n);
}

void stamp()
{
    char at[24];
    const int n = snprintf(at, sizeof at, "%lld ", static_cast<long long>(console_time::now()));
    put(at, static_cast<size_t>(n));
}

void publish()
{
    // The newline is stored before written advances, so a reader going by written sees no partial
    // line.
    put("\n", 1);
    trace_ring.written = cursor;
}

} // namespace

void start() { trace_ring.size = trace_ring_bytes; }

void flush_text()
{
    if (!in_print)
        return;
    in_print = false;
    put(trace_events::print_end);
    publish();
}

void text(const char *s, size_t n)
{
    if (n == 0)
        return;
    if (!in_print) {
        stamp();
        put(trace_events::print_start);
        in_print = true;
    }
    for (size_t k = 0; k < n; k++) {
        char escaped[4];
        put(escaped, trace_events::escape(static_cast<unsigned char>(s[k]), escaped));
    }
}

void event(const char *fmt, ...)
{
    // An open print line is closed first, or this line would land inside it.
    flush_text();
    stamp();
    char line[96];
    va_list ap;
    va_start(ap, fmt);
    const int n = vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    // vsnprintf returns the uncut length: a 120-character line stores 95, an error none.
    put(line, n < 0 ? 0 : n < static_cast<int>(sizeof line) ? static_cast<size_t>(n) : sizeof line - 1);
    publish();
}

void end(const char *how)
{
    event("%s", how);
    // Set last, because put drops everything from then on.
    trace_ring.ended = 1;
}

} // namespace trace_out
