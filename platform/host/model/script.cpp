/*
 * Turns script text into timed events and the directives that set up a run. load() reads a file
 * within a size limit and hands its text to parse(), which goes through it line by line and leaves
 * times, formats, clocks and button lists to the small parsers above it. Those report failure by
 * returning false; parse() adds the file name and line number and quotes the bad word through
 * shown(). Events are appended in line order, not time order: the console clock sorts them later.
 */
#include "script.h"

#include "button_names.h"

#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include <sstream>

namespace script {

// Plain text, tied to the code below only by hand: a change to the parsers, such as the default
// hold of 100000 µs in parse(), has to be made here too.
const char *format_help =
    "Script format: one event a line, '#' starts a comment.\n"
    "  TIME ACTION [ARGUMENTS]\n"
    "TIME is virtual time from the start: 2s, 1.5s, 250ms, 1500us or 1500\n"
    "(microseconds); a leading '+' counts from the previous line's time.\n"
    "ACTION is one of:\n"
    "  press BUTTONS        buttons go down (A B X Y Start, joined with '+')\n"
    "  release BUTTONS      buttons go up\n"
    "  tap BUTTONS [HOLD]   press, and release HOLD later (default 100ms)\n"
    "  stick main|sub Y     vertical stick position, -128..127, up positive\n"
    "  reset                the console's Reset button is pressed\n"
    "  unplug | plug        controller 0 is pulled out or plugged in\n"
    "  end                  the run ends\n"
    "The controller is sampled at every field boundary; a change made at a\n"
    "boundary's exact moment is in that field's sample.\n"
    "A line without a time is a directive, which sets up the whole run (at\n"
    "most once each in a script, anywhere in it):\n"
    "  tv MODE              the TV format, as --tv takes it\n"
    "  clock SECONDS        the calendar time at start, as --clock takes it (a\n"
    "                       fraction to the microsecond allowed: 1767225600.25); it\n"
    "                       seeds the game's sequence\n"
    "A --tv or --clock on the command line wins over a script's directive.\n"
    "Two scripts whose directives differ are refused unless the command line\n"
    "gives that option. Without --until, a run reaches the script's last time\n"
    "if that is after 600s. A last line with no line end (a recording cut\n"
    "short) is left out, and a warning says so.\n"
    "Example:\n"
    "  # start a game, press red once it asks, then leave\n"
    "  1s      tap A\n"
    "  4s      tap Y 150ms\n"
    "  +500ms  stick main 127\n"
    "  +1s     stick main 0\n"
    "  30s     reset\n"
    "  40s     end\n"
    "A recording the window or the page saved is such a script: it begins\n"
    "with its tv and clock lines, then the controller's changes as the\n"
    "console sampled them, at exact microseconds.\n";

bool parse_time(const std::string &text, int64_t &us)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    const double value = strtod(text.c_str(), &end);
    // Whatever strtod did not take must be the unit, or nothing for plain microseconds.
    const std::string unit = end;
    double scale;
    if (unit.empty() || unit == "us")
        scale = 1;
    else if (unit == "ms")
        scale = 1e3;
    else if (unit == "s")
        scale = 1e6;
    else
        return false;
    // Decimal digits with an optional fraction, then the unit.
    const std::string number = text.substr(0, text.size() - unit.size());
    // strtod also takes signs, exponents, hexadecimal and words such as inf; only plain decimals
    // may pass. So 1e3 is refused for its e, and .5s because it does not begin with a digit.
    if (number.find_first_not_of("0123456789.") != std::string::npos || !isdigit(static_cast<unsigned char>(text[0])))
        return false;
    // The limit is tested while the value is still a double, since converting one too large for
    // int64_t is undefined. The negated comparison refuses a NaN as well.
    if (end == text.c_str() || !(value >= 0) || value * scale > static_cast<double>(max_time))
        return false;
    // Rounds to the nearest microsecond: 1.7us becomes 2.
    us = static_cast<int64_t>(value * scale + 0.5);
    return true;
}

bool parse_tv(const std::string &text, uint32_t &mode)
{
    char *end = nullptr;
    // Base 0 takes decimal, 0x for hexadecimal and a leading 0 for octal: 0x10 is 16 and 010 is 8.
    // The result counts only if the text is none of the names below.
    const unsigned long n = strtoul(text.c_str(), &end, 0);
    if (text == "ntsc")
        mode = 0;
    else if (text == "pal")
        mode = 1;
    else if (text == "mpal")
        mode = 2;
    else if (!text.empty() && !*end && text[0] != '-' && n <= 0xFFFFFFFFul)
        mode = static_cast<uint32_t>(n);
    else
        return false;
    return true;
}

// Reads the seconds and the fraction as two whole numbers, so that no microsecond is lost to
// floating point.
bool parse_clock(const std::string &text, calendar &at)
{
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // More than six digits would be finer than a microsecond and are refused, not rounded. A point
    // with nothing after it is refused too.
    if (point != std::string::npos &&
        (fraction.empty() || fraction.size() > 6 || fraction.find_first_not_of("0123456789") != std::string::npos))
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would be
    // taken for a new one.
    errno = 0;
    const long long n = strtoll(whole.c_str(), nullptr, 10);
    if (errno == ERANGE || n > max_clock)
        return false;
    at.seconds = n;
    // Zeros on the right make the digits count microseconds: for 1767225600.25, 25 becomes 250000.
    at.fraction_us = fraction.empty() ? 0 : strtoll((fraction + std::string(6 - fraction.size(), '0')).c_str(), nullptr, 10);
    return true;
}

// Joins the masks of all the named buttons; a repeated name changes nothing. The mask is
// overwritten even on failure, so it means something only when true is returned.
bool parse_buttons(const std::string &text, int &mask)
{
    mask = 0;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, '+')) {
        int found = 0;
        for (const button_name &n : button_names)
            if (part == n.name)
                found = n.mask;
        if (!found)
            return false;
        mask |= found;
    }
    // getline gives no empty last part for text such as A+, so the trailing plus is caught here.
    // For empty text the mask is 0, and back() is then not called on an empty string.
    return mask != 0 && text.back() != '+';
}

// Makes a word from a script fit for an error message on one line: bytes outside printable ASCII
// appear as hexadecimal, so a tab reads \x09. The limit of 80 counts bytes of the word, not of the
// result.
std::string shown(const std::string &word)
{
    constexpr size_t longest = 80;
    std::string out;
    for (size_t k = 0; k < word.size() && k < longest; k++) {
        // As a plain char, a byte from 0x80 up could be negative, and the shift below would then
        // index outside the digits.
        const unsigned char c = static_cast<unsigned char>(word[k]);
        if (c < 0x20 || c >= 0x7f) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (word.size() > longest)
        out += "...";
    return out;
}

bool load(const std::string &path, std::vector<console::timed_event> &events, directives &found, std::string &error,
          size_t limit)
{
    // Read with a bound, so that an endless file (a device, a pipe that
    // never closes) is refused rather than read for ever.
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": cannot read the script";
        return false;
    }
    std::string text;
    char buffer[65536];
    size_t n;
    // Stops after the first piece that takes the text over the limit, so at most one buffer more
    // than the limit is held.
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() <= limit)
        text.append(buffer, n);
    // Asked before fclose(), after which f may no longer be used.
    const bool failed = ferror(f) != 0;
    fclose(f);
    if (failed) {
        error = path + ": cannot read the script";
        return false;
    }
    if (text.size() > limit) {
        // A limit other than max_size means that several scripts share the allowance, and the
        // message says so. The shift by 20 turns bytes into MiB.
        error = limit == max_size ? path + ": the script is larger than " + std::to_string(max_size >> 20) + " MiB"
                                  : path + ": the scripts are larger than " + std::to_string(max_size >> 20) +
                                        " MiB together";
        return false;
    }
    if (!parse(text, path, events, found, error))
        return false;
    // Set after parse(), which begins by resetting found and would wipe it.
    found.bytes = text.size();
    return true;
}

bool parse(const std::string &text, const std::string &name, std::vector<console::timed_event> &events, std::string &error)
{
    // The directives are still checked for errors here, but their values are dropped.
    directives unused;
    return parse(text, name, events, unused, error);
}

bool parse(const std::string &text, const std::string &name, std::vector<console::timed_event> &events, directives &found,
           std::string &error)
{
    // Clears what an earlier script left, so a directive counts as given twice only within one
    // text. Events are different: they are added to those already in the vector, and on failure
    // the ones from earlier lines stay there.
    found = directives{};
    // A line ends at LF, CR LF or a CR alone.
    std::string lines = text;
    // Only a CR without an LF after it is changed. In CR LF the CR stays and is skipped as white
    // space when the words are read, so the pair counts as one line in error messages.
    for (size_t k = 0; k < lines.size(); k++)
        if (lines[k] == '\r' && (k + 1 == lines.size() || lines[k + 1] != '\n'))
            lines[k] = '\n';
    std::istringstream in(lines);
    std::string line;
    int number = 0;
    // The time of the last line that had one, from which a '+' counts; 0 before the first.
    // Directives do not change it.
    int64_t previous = 0;
    while (std::getline(in, line)) {
        number++;
        const std::string where = name + ":" + std::to_string(number);
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::stringstream words(line);
        std::string when, action;
        // Blank and comment-only lines are passed over before the test for a cut line, so an
        // unfinished comment at the end brings no warning.
        if (!(words >> when))
            continue;
        // A line the text ends in without its line end may have been cut
        // short as it was written (a program killed while recording): a
        // part of a line can read as another whole line, so it is left out.
        if (in.eof()) {
            // getline sets eof only if the text ran out before a line end. '1500 stick main 12'
            // could be the beginning of '1500 stick main 127' and would parse without complaint.
            found.cut_line = number;
            break;
        }
        auto bad = [&](const std::string &problem) {
            error = where + ": " + problem;
            return false;
        };
        if (when == "tv" || when == "clock") {
            std::vector<std::string> args;
            for (std::string w; words >> w;)
                args.push_back(w);
            const bool tv = when == "tv";
            // Empty until the directive has been read; it serves both as the mark that it was
            // given and as the place to name in the error.
            std::string &given_at = tv ? found.tv_where : found.clock_where;
            // Cutting the name and its colon leaves the line number: game.script:12 gives 12.
            if (!given_at.empty())
                return bad(when + " is given twice (first on line " + given_at.substr(name.size() + 1) + ")");
            if (args.size() != 1)
                return bad(tv ? "tv takes one format: ntsc, pal, mpal or a number" : "clock takes one number of seconds");
            if (tv) {
                uint32_t mode;
                if (!parse_tv(args[0], mode))
                    return bad("tv: '" + shown(args[0]) + "' is not ntsc, pal, mpal or a number");
                found.tv_mode = mode;
            } else {
                calendar at;
                if (!parse_clock(args[0], at))
                    return bad("clock: '" + shown(args[0]) + "' is not a number of seconds from 0 to " + std::to_string(max_clock));
                found.clock = at;
            }
            // Filled in only once the value is accepted.
            given_at = where;
            continue;
        }
        const bool relative = when[0] == '+';
        int64_t at;
        // The plus is taken off first, as parse_time() refuses signs.
        if (!parse_time(relative ? when.substr(1) : when, at))
            return bad("bad time '" + shown(when) + "' (use 2s, 250ms, 1500us or +100ms)");
        // Both times lie between 0 and max_time, so subtracting can't overflow.
        if (relative && at > max_time - previous)
            return bad("time '" + shown(when) + "' goes beyond " + std::to_string(max_time / 1000000) + "s");
        if (relative)
            at += previous;
        // A tap's hold does not count: after '4s tap Y 150ms', a line at +500ms falls at 4.5s, not
        // at 4.65s.
        previous = at;
        if (!(words >> action))
            return bad("an action must follow the time");

        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        auto want = [&](size_t lo, size_t hi) { return args.size() >= lo && args.size() <= hi; };
        // The value stays 0 for actions that take no argument.
        console::timed_event e{};
        e.at = at;

        if (action == "press" || action == "release" || action == "tap") {
            if (!want(1, action == "tap" ? 2 : 1))
                return bad(shown(action) + " takes " + (action == "tap" ? "BUTTONS [HOLD]" : "BUTTONS"));
            if (!parse_buttons(args[0], e.value))
                return bad("unknown buttons '" + shown(args[0]) + "' (A, B, X, Y, Start, joined with '+')");
            e.kind = action == "release" ? console::timed_event::buttons_up : console::timed_event::buttons_down;
            events.push_back(e);
            if (action == "tap") {
                // At 50 fields a second, 100 ms spans five field boundaries, so the press is in
                // several samples.
                int64_t hold = 100000;
                // With no hold, press and release would share one moment, and both would be
                // applied before any sample saw the button down.
                if (args.size() == 2 && (!parse_time(args[1], hold) || hold == 0))
                    return bad("bad hold time '" + shown(args[1]) + "'");
                if (hold > max_time - at)
                    return bad("the release goes beyond " + std::to_string(max_time / 1000000) + "s");
                // The same event is used again with its button mask, so the release covers exactly
                // the buttons pressed.
                e.kind = console::timed_event::buttons_up;
                e.at = at + hold;
                events.push_back(e);
            }
        } else if (action == "stick") {
            if (!want(2, 2) || (args[0] != "main" && args[0] != "sub"))
                return bad("stick takes main|sub and a position");
            char *end = nullptr;
            const long y = strtol(args[1].c_str(), &end, 10);
            // Refuses trailing characters, text with no digits and values out of range. strtol
            // clamps a number too large for a long, so that fails the range test as well.
            if (*end || end == args[1].c_str() || y < -128 || y > 127)
                return bad("stick position '" + shown(args[1]) + "' is not in -128..127");
            e.kind = args[0] == "main" ? console::timed_event::stick_main : console::timed_event::stick_sub;
            e.value = static_cast<int>(y);
            events.push_back(e);
        } else if (action == "reset" || action == "unplug" || action == "plug" || action == "end") {
            if (!want(0, 0))
                return bad(shown(action) + " takes no arguments");
            // The test above let only four words in, so the last choice can only be end.
            e.kind = action == "reset"    ? console::timed_event::reset
                     : action == "unplug" ? console::timed_event::unplug
                     : action == "plug"   ? console::timed_event::plug
                                          : console::timed_event::end;
            events.push_back(e);
        } else {
            return bad("unknown action '" + shown(action) + "'");
        }
    }
    // Text with no events at all is valid too, and adds nothing.
    return true;
}

} // namespace script
