/*
 * Draws a run as an SVG picture: lanes over a time axis, made from the trace. arrange() settles
 * which trace file to use, naming a scratch one if none was given, and hooks the end of the run.
 * The hook reads that file back with read_trace() and passes the lines to write_svg(), which cuts
 * the board, message and sound lanes into bands and then walks the events for sleeps, buttons,
 * console text and end marks. The svg object turns times into x positions and collects the
 * elements until the file is written.
 */
#include "timeline.h"

#include "button_names.h"
#include "console_stream.h"
#include "output_file.h"
#include "sim.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace timeline {
namespace {

// picture is the key matched against the trace, label the text drawn in the band, and ink the
// colour of that text.
struct look {
    const char *picture, *label, *fill, *ink;
};

// How each picture's band looks.
constexpr look looks[] = {
    {"tavlo", "unlit", "#8c8c8c", "#000"},         {"tavlored", "red", "#d86f6e", "#000"},
    {"tavlogreen", "green", "#73de73", "#000"},    {"tavloblue", "blue", "#6061d4", "#fff"},
    {"tavloyellow", "yellow", "#d5d77b", "#000"},  {"tavlotext", "title", "#7b8b9e", "#000"},
    {"starttext", "Press A to Start", "#4272b0", "#fff"}, {"youwin", "You Win!", "#2e9e5a", "#fff"},
    {"youlost", "You Lost!", "#c03a3a", "#fff"},   {"blanktext", "empty", "#2a2a2a", "#ccc"},
    {"black", "black", "#000", "#ccc"},            {"other", "other", "#ff00ff", "#000"},
};

// How each sound's band looks: the pad's colour, the buzz dark red.
constexpr look sound_looks[] = {
    {"red", "red", "#d86f6e", "#000"},     {"green", "green", "#73de73", "#000"}, {"yellow", "yellow", "#d5d77b", "#000"},
    {"blue", "blue", "#6061d4", "#fff"},   {"buzz", "buzz", "#7a1010", "#fff"},   {"off", "", "#f4f4f4", "#000"},
};

const look &look_of(const std::string &picture)
{
    for (const look &l : looks)
        if (picture == l.picture)
            return l;
    // An unknown picture takes the last entry, so "other" must stay at the end of the table.
    return looks[sizeof looks / sizeof looks[0] - 1];
}

// A stretch of virtual time in µs with one picture; within a lane a band starts where the one
// before it ends.
struct band {
    int64_t from, to;
    std::string picture;
};

// Bands of an area's "show" lines, or of the "sound" lines for area "sound".
std::vector<band> bands_of(const std::vector<line> &trace, const std::string &area, const std::string &initial,
                           int64_t end)
{
    // Starts with one band over the whole run, which later changes cut up. With an end of 900, a
    // change at 300 leaves 0 to 300 and 300 to 900.
    std::vector<band> v{{0, end, initial}};
    for (const line &l : trace) {
        const bool sound = area == "sound";
        // The added space keeps an area from matching a longer name that begins the same way.
        if (sound ? l.event != "sound" : l.event != "show" || l.args.rfind(area + " ", 0) != 0)
            continue;
        const std::string picture = sound ? l.args : l.args.substr(area.size() + 1);
        // A second change at the same µs replaces the picture instead of leaving a band of no
        // width; a change at 0 replaces the initial one.
        if (l.at == v.back().from)
            v.back().picture = picture;
        else {
            v.back().to = l.at;
            v.push_back({l.at, end, picture});
        }
    }
    return v;
}

// Console text and tips can hold markup characters, which would break the SVG if written as they
// are.
std::string escaped(const std::string &s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string seconds(int64_t us)
{
    char text[32];
    // Six fixed decimals keep the full microsecond: 1500000 gives 1.500000 s.
    snprintf(text, sizeof text, "%lld.%06lld s", static_cast<long long>(us / 1000000), static_cast<long long>(us % 1000000));
    return text;
}

std::string duration(int64_t us)
{
    char text[32];
    // Seconds are used just for whole tenths: 2500000 gives 2.5 s, while 1234567 falls through to
    // milliseconds and gives 1234.57 ms, as %g keeps six digits.
    if (us >= 1000000 && us % 100000 == 0)
        snprintf(text, sizeof text, "%g s", static_cast<double>(us) / 1e6);
    else if (us >= 1000)
        snprintf(text, sizeof text, "%g ms", static_cast<double>(us) / 1e3);
    else
        snprintf(text, sizeof text, "%lld us", static_cast<long long>(us));
    return text;
}

std::string buttons(unsigned mask)
{
    std::string s;
    for (const button_name &n : button_names)
        if (mask & n.mask)
            s += (s.empty() ? "" : "+") + std::string(n.name);
    // Bits without a name are shown together as one hex number, so they are not lost from the
    // label.
    if (mask & ~unsigned{named_buttons}) {
        char rest[16];
        snprintf(rest, sizeof rest, "0x%04X", mask & ~unsigned{named_buttons});
        s += (s.empty() ? "" : "+") + std::string(rest);
    }
    return s;
}

// Unescape the text of a print line ("...\n" in C escapes).
std::string printed(const std::string &args)
{
    std::string s;
    // Leaves out the first and last characters, the quotes. Writing the test as k + 1 < size also
    // keeps empty args from wrapping below zero.
    for (size_t k = 1; k + 1 < args.size(); k++) {
        if (args[k] != '\\') {
            s += args[k];
            continue;
        }
        const char c = args[++k];
        // Line breaks and tabs are dropped, since the label is a single line.
        if (c == 'n' || c == 'r' || c == 't')
            continue;
        // An octal escape has three digits: k is on the first, so two more are skipped, and \033
        // becomes one question mark.
        if (c >= '0' && c <= '7') {
            k += 2;
            s += '?';
        } else
            s += c;
    }
    return s;
}

class svg {
public:
    // The length is at least 1 µs, so an empty trace does not divide by zero below.
    svg(int64_t end) : end_(std::max<int64_t>(end, 1))
    {
        const double secs = static_cast<double>(end_) / 1e6;
        // Runs up to 60 s are stretched over 1200 pixels, longer ones get 20 pixels a second: 30 s
        // is drawn at 40 a second, 600 s takes 12000 pixels.
        px_per_s_ = std::max(20.0, 1200.0 / secs);
        width_ = left + static_cast<int>(secs * px_per_s_) + 40;
    }
    double x(int64_t us) const { return left + static_cast<double>(us) / 1e6 * px_per_s_; }
    int width() const { return width_; }
    double px_per_s() const { return px_per_s_; }
    std::ostringstream out;
    static constexpr int left = 110;

    void rect(double x0, double y, double w, double h, const char *fill, const std::string &tip)
    {
        // The width has a floor of half a pixel, so a very short band still leaves a trace. The
        // title element is what a browser shows as a tooltip.
        out << "<rect x=\"" << x0 << "\" y=\"" << y << "\" width=\"" << std::max(w, 0.5) << "\" height=\"" << h
            << "\" fill=\"" << fill << "\"><title>" << escaped(tip) << "</title></rect>\n";
    }
    void text(double x0, double y, const std::string &s, const char *ink, const char *anchor = "start", int size = 11)
    {
        out << "<text x=\"" << x0 << "\" y=\"" << y << "\" fill=\"" << ink << "\" font-size=\"" << size
            << "\" text-anchor=\"" << anchor << "\">" << escaped(s) << "</text>\n";
    }
    // A label fits a band when its estimated width does.
    static bool fits(const std::string &s, double w, int size = 11) { return w > 6 + 0.6 * size * static_cast<double>(s.size()); }

private:
    int64_t end_;
    double px_per_s_;
    int width_;
};

void lane(svg &g, const std::vector<band> &bands, double y, double h, const std::string &area)
{
    for (const band &b : bands) {
        // Sound cues have their own table because their names, such as red, are not picture names.
        // A cue missing there falls back to look_of and shows as "other".
        const look *sound = nullptr;
        for (const look &s : sound_looks)
            if (area == "sound" && b.picture == s.picture)
                sound = &s;
        const look &l = sound ? *sound : look_of(b.picture);
        const double x0 = g.x(b.from), w = g.x(b.to) - x0;
        g.rect(x0, y, w, h, l.fill,
               area + " " + b.picture + ": " + seconds(b.from) + " to " + seconds(b.to) + " (" + duration(b.to - b.from) + ")");
        // A label too wide for its band is left out, and the tooltip still tells it. "green" at
        // size 11 needs more than 39 pixels: 6 + 0.6 * 11 * 5.
        if (svg::fits(l.label, w))
            g.text(x0 + w / 2, y + h / 2 + 4, l.label, l.ink, "middle");
    }
}

} // namespace

// Splits a line into its time, its event and the rest as args. A file that cannot be opened gives
// an empty list, not an error.
std::vector<line> read_trace(const std::string &path)
{
    std::vector<line> lines;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        line l{};
        std::stringstream s(text);
        // A line that does not begin with a number and a word is passed over.
        if (!(s >> l.at >> l.event))
            continue;
        std::getline(s >> std::ws, l.args);
        lines.push_back(l);
    }
    return lines;
}

bool write_svg(const std::vector<line> &trace, const std::string &path, std::string &error)
{
    // The last line's time is taken as the length of the run, so the trace must be in time order.
    const int64_t end = trace.empty() ? 0 : trace.back().at;
    svg g(end);
    const double board_y = 40, message_y = 90, sound_y = 140, sleep_y = 170, scan_y = 210, text_y = 250, axis_y = 280;
    const double lane_h = 40;

    const char *labels[] = {"board", "message line", "sound", "sleeps", "buttons", "console"};
    const double label_y[] = {board_y, message_y, sound_y, sleep_y, scan_y, text_y};
    for (int k = 0; k < 6; k++)
        g.text(10, label_y[k] + (k < 2 ? 24 : 14), labels[k], "#000", "start", 12);

    // The time axis, in seconds: a tick step that leaves room for its label.
    double step = 0.1;
    // Takes the first step at least 50 pixels wide. At 20 pixels a second, 2 s is 40 pixels and
    // too narrow, so the ticks are 5 s apart.
    for (double t : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 30.0, 60.0})
        if (t * g.px_per_s() >= 50) {
            step = t;
            break;
        }
    // Multiplies k by the step, as adding 0.1 again and again would pile up rounding errors.
    for (int k = 0; k * step * 1e6 <= static_cast<double>(end); k++) {
        const int64_t us = static_cast<int64_t>(k * step * 1e6 + 0.5);
        g.out << "<line x1=\"" << g.x(us) << "\" y1=\"" << board_y - 4 << "\" x2=\"" << g.x(us) << "\" y2=\"" << axis_y + 5
              << "\" stroke=\"#ddd\"/>\n";
        char label[32];
        snprintf(label, sizeof label, "%g", k * step);
        g.text(g.x(us), axis_y + 18, label, "#000", "middle");
    }
    g.out << "<line x1=\"" << g.x(0) << "\" y1=\"" << axis_y << "\" x2=\"" << g.x(end) << "\" y2=\"" << axis_y
          << "\" stroke=\"#000\"/>\n";
    g.text(g.x(end) + 8, axis_y + 18, "s", "#000");

    lane(g, bands_of(trace, "board", "black", end), board_y, lane_h, "board");
    lane(g, bands_of(trace, "message", "blanktext", end), message_y, lane_h, "message");
    lane(g, bands_of(trace, "sound", "off", end), sound_y, 20, "sound");

    // Sleeps: alternate shades so that neighbours stay apart. A run of
    // sleeps too short to see one by one (the attract mode's polls) is one
    // band of its own colour.
    bool shade = false;
    // The short sleeps gathered so far and not yet drawn; a count of 0 means no run is open.
    struct run_of_sleeps {
        int64_t from = 0, to = -1;
        int count = 0;
    } polls;
    auto end_polls = [&] {
        if (polls.count == 0)
            return;
        const double x0 = g.x(polls.from), w = g.x(polls.to) - x0;
        g.rect(x0, sleep_y, w, 20, "#e0c490",
               std::to_string(polls.count) + " short sleeps from " + seconds(polls.from) + " to " + seconds(polls.to));
        polls = {};
    };
    for (const line &l : trace) {
        if (l.event == "sleep") {
            const int64_t us = strtoll(l.args.c_str(), nullptr, 10);
            const double x0 = g.x(l.at), w = g.x(l.at + us) - x0;
            // Under 3 pixels a sleep joins a run: at 20 pixels a second that is under 150 ms.
            if (w < 3) {
                // A gap since the last short sleep closes the run, so a band covers sleeps that
                // follow directly on each other.
                if (polls.count && polls.to != l.at)
                    end_polls();
                if (!polls.count)
                    polls.from = l.at;
                polls.to = l.at + us;
                polls.count++;
                continue;
            }
            end_polls();
            g.rect(x0, sleep_y, w, 20, shade ? "#9db7d5" : "#c8d8ea", "sleep " + duration(us) + " from " + seconds(l.at));
            shade = !shade;
            if (svg::fits(duration(us), w, 10))
                g.text(x0 + w / 2, sleep_y + 14, duration(us), "#000", "middle", 10);
        } else if (l.event == "scan" && strtoul(l.args.c_str(), nullptr, 16) != 0) {
            // Scans with no button down were filtered out by the test above, so this label is for
            // a non-zero mask. Base 16 accepts the 0x prefix.
            const std::string b = buttons(static_cast<unsigned>(strtoul(l.args.c_str(), nullptr, 16)));
            const double x0 = g.x(l.at);
            g.rect(x0 - 1, scan_y, 2, 20, "#000", "scan " + l.args + " (" + b + ") at " + seconds(l.at));
            g.text(x0 + 3, scan_y + 14, b, "#000", "start", 10);
        } else if (l.event == "print") {
            const double x0 = g.x(l.at);
            g.rect(x0 - 1, text_y, 2, 20, "#555", "print at " + seconds(l.at) + ": " + l.args);
            g.text(x0 + 3, text_y + 14, printed(l.args), "#333", "start", 10);
        } else if (l.event == "reset" || l.event == "exit" || l.event == "end") {
            const double x0 = g.x(l.at);
            g.out << "<line x1=\"" << x0 << "\" y1=\"" << board_y - 10 << "\" x2=\"" << x0 << "\" y2=\"" << axis_y
                  << "\" stroke=\"#c00\" stroke-dasharray=\"4 3\"><title>" << escaped(l.event + " " + l.args) << " at "
                  << seconds(l.at) << "</title></line>\n";
            // The right margin is just 40 pixels, so a label within 80 pixels of the end goes to
            // the left of its line.
            const bool near_end = x0 > g.x(end) - 80;
            g.text(near_end ? x0 - 3 : x0 + 3, board_y - 14, l.event + " " + l.args, "#c00", near_end ? "end" : "start", 10);
        }
    }
    // A run of short sleeps that reaches the end of the trace has no later event to close it.
    end_polls();

    std::ostringstream f;
    f << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << g.width() << "\" height=\"" << axis_y + 40
      << "\" font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
      << g.out.str() << "</svg>\n";
    return write_whole_file(path, f.str(), error);
}

void arrange(const std::string &path)
{
    // Static because the handlers at the end of the run use them after this call has returned, and
    // they capture nothing.
    static std::string svg_path, scratch;
    svg_path = path;
    // The picture is drawn from the trace read back: a device or a pipe
    // gives nothing back, or waits for ever.
    struct stat st;
    const std::string &given = sim::config().trace_path;
    // A path that does not exist yet passes, because stat fails on it.
    if (!given.empty() && stat(given.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        fprintf(console_stream::host_stderr(), "tavlo-sim: --timeline draws from the trace, and %s is not a file\n",
                given.c_str());
        exit(2);
    }
    if (sim::config().trace_path.empty()) {
        char name[] = "/tmp/tavlo-sim-trace-XXXXXX";
        // mkstemp creates the file and fills in the name. Just the name is needed, so the
        // descriptor is closed at once.
        const int fd = mkstemp(name);
        if (fd < 0) {
            fprintf(console_stream::host_stderr(), "tavlo-sim: cannot make a scratch trace for the timeline\n");
            exit(2);
        }
        close(fd);
        scratch = name;
        // The entry code opens the trace by this setting, so arrange() has to run before that.
        sim::config().trace_path = scratch;
        // Gone however the run ends.
        atexit([] { unlink(scratch.c_str()); });
    }
    console::on_finish([] {
        std::string error;
        if (!write_svg(read_trace(sim::config().trace_path), svg_path, error)) {
            fprintf(console_stream::host_stderr(), "tavlo-sim: cannot write the timeline %s: %s\n", svg_path.c_str(),
                    error.c_str());
            exit(2);
        }
    });
}

} // namespace timeline
