/*
 * Builds timestamped lines and passes each to the sink if one is set, otherwise to the output
 * file. Program text gathers in one buffer until an event, a flush or the close turns it into a
 * single escaped line, ahead of that event's own. With neither destination open, both are dropped.
 */
#include "trace.h"

#include "console_clock.h"
#include "output_file.h"
#include "trace_events.h"

#include <stdarg.h>
#include <stdio.h>

#include <string>

namespace trace {
namespace {

output_file out;
std::function<void(std::string_view)> sink;
std::string pending;

bool is_open() { return out.is_open() || sink; }

void put(const std::string &line)
{
    if (sink)
        sink(line);
    else
        out.write(line);
}

void escaped(const std::string &s, std::string &line)
{
    for (unsigned char c : s) {
        char escape[4];
        line.append(escape, trace_events::escape(c, escape));
    }
}

} // namespace

bool open(const char *path) { return out.open(path); }

void open(std::function<void(std::string_view)> to) { sink = std::move(to); }

void flush_text()
{
    if (pending.empty())
        return;
    if (is_open()) {
        // The stamp is the time of this flush, not of the writes that filled the buffer.
        std::string line = std::to_string(console::now()) + " " + trace_events::print_start;
        escaped(pending, line);
        line += trace_events::print_end;
        line += "\n";
        put(line);
    }
    pending.clear();
}

void event(const char *fmt, ...)
{
    if (!is_open())
        return;
    flush_text();
    std::string line = std::to_string(console::now()) + " ";
    va_list ap, again;
    va_start(ap, fmt);
    va_copy(again, ap);
    const size_t at = line.size();
    const int n = vsnprintf(nullptr, 0, fmt, ap);
    // The extra byte takes the terminator vsnprintf writes, which the newline then replaces: for
    // "abc", n is 3 and four bytes are added.
    line.resize(at + static_cast<size_t>(n > 0 ? n : 0) + 1);
    vsnprintf(line.data() + at, line.size() - at, fmt, again);
    va_end(again);
    va_end(ap);
    line.back() = '\n';
    put(line);
}

void text(const char *s, size_t n)
{
    if (is_open())
        pending.append(s, n);
}

void close()
{
    flush_text();
    if (out.is_open())
        out.finish();
    sink = nullptr;
}

const std::string &error() { return out.error(); }

} // namespace trace
