// trace_events.h -- the trace's events, as every target that traces writes them
//
// A trace line is "<console µs> <event>\n", the event one of these formats
// with its arguments; text the program wrote becomes a print line, its
// bytes escaped as escape() does.
#pragma once
#include <stddef.h>

namespace trace_events {

inline constexpr const char *sleep = "sleep %u";      // microseconds asked
inline constexpr const char *vsync = "vsync";
inline constexpr const char *scan = "scan 0x%04X";    // buttons newly down
inline constexpr const char *reset = "reset";
inline constexpr const char *show = "show %s %s";     // area, picture
inline constexpr const char *sound = "sound %s";      // cue
inline constexpr const char *exit_loader = "exit loader";
inline constexpr const char *end_script = "end script";
inline constexpr const char *end_until = "end until";

// A print line's text: "print \"<escaped>\"".
inline constexpr const char *print_start = "print \"";
inline constexpr const char *print_end = "\"";

// One byte of printed text as the trace writes it (C escapes, octal for
// other control and non-ASCII bytes) into `out`; returns how many chars.
inline size_t escape(unsigned char c, char out[4])
{
    const char *named = c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : c == '"' ? "\\\"" : c == '\\' ? "\\\\" : nullptr;
    if (named) {
        out[0] = named[0];
        out[1] = named[1];
        return 2;
    }
    if (c < 0x20 || c >= 0x7F) {
        out[0] = '\\';
        out[1] = static_cast<char>('0' + (c >> 6));
        out[2] = static_cast<char>('0' + (c >> 3 & 7));
        out[3] = static_cast<char>('0' + (c & 7));
        return 4;
    }
    out[0] = static_cast<char>(c);
    return 1;
}

} // namespace trace_events
