/*
 * Turns argv into the run's settings in one left-to-right pass, then settles what depends on
 * several options together. During the pass most values go straight into the shared settings, but
 * the scripts' tv and clock values are held back and their conflicts only noted, because a later
 * --tv or --clock can overrule them. The checks after the pass run in a fixed order: the snapshot
 * check comes last since it needs the final end time. The first error stops parse() with a
 * message, and the settings may then be partly filled.
 */
#include "options.h"

#include "output_file.h"
#include "player.h"
#include "script.h"
#include "sim.h"
#include "trace.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace options {

namespace {

// The longest run a script may ask for without --until or --games (µs).
constexpr int64_t longest_unasked = 24LL * 3600 * 1000000;

// One directive over all the scripts: a value and where it was first given,
// or the message for two scripts that disagree.
template <typename T>
void combine(const std::optional<T> &value, const std::string &where, const char *name, std::optional<T> &kept,
             std::string &kept_where, std::string &conflict)
{
    if (!value)
        return;
    // The first value given is the one later scripts are compared with. Repeating the same value
    // is fine, and of several disagreements only the first is kept for the message.
    if (!kept) {
        kept = value;
        kept_where = where;
    } else if (*kept != *value && conflict.empty()) {
        // With name "tv", where "b:3" and kept_where "a:1" this reads "b:3: tv differs from the
        // one at a:1 (--tv settles it)". The name must therefore match the option's, without its
        // dashes.
        conflict = where + ": " + name + " differs from the one at " + kept_where + " (--" + name + " settles it)";
    }
}

} // namespace

// An option lives in three places that have to agree: this text, the known list in parse() and the
// branch there that stores its value.
const char *usage()
{
    return "Usage: tavlo-sim [OPTIONS]\n"
           "Runs the game on a simulated console with a virtual clock: as fast as the\n"
           "host allows, the same every time for the same options.\n"
           "\n"
           "  --script FILE        controller and Reset input at virtual times (below)\n"
           "  --tv MODE            the console's TV format: ntsc, pal, mpal, or a number\n"
           "                       as VIDEO_GetCurrentTvMode reports it (default ntsc,\n"
           "                       or the script's tv line); it wins over the script's\n"
           "  --clock SECONDS      calendar time at start, in seconds since 1970 (to\n"
           "                       the microsecond: 1767225600.25)\n"
           "                       (default 1767225600, 2026-01-01 00:00:00 UTC, or\n"
           "                       the script's clock line); it wins over the script's\n"
           "  --until TIME         end the run at this virtual time (default 600s, or\n"
           "                       the script's last time if later; a script that\n"
           "                       runs past 24 h needs --until)\n"
           "  --trace FILE         write the event trace to FILE\n"
           "  --snapshot TIME=FILE.png\n"
           "                       save the screen at TIME as a PNG (repeatable); a\n"
           "                       TIME after --until is refused; if the game leaves\n"
           "                       before TIME, the file shows the last screen\n"
           "  --autoplay win|lose:R:K\n"
           "                       a player at the controller: it presses A in the\n"
           "                       attract mode, reads each game's \"Sequence is\" line,\n"
           "                       waits until the round's colours have been shown and\n"
           "                       presses them back (held 120-180 ms, with pauses);\n"
           "                       lose:R:K presses a wrong colour at press K of round\n"
           "                       R (both from 1). After its games it lets the attract\n"
           "                       mode run for 1s and ends the run ('end autoplay').\n"
           "                       Combines with --script; the same options give the\n"
           "                       same presses every time\n"
           "  --games N            games the player plays back to back (default 1);\n"
           "                       with --autoplay, --until defaults to N x 600s\n"
           "  --timeline FILE.svg  draw what the board area and the message line showed\n"
           "                       over time, with the sleeps, the buttons and the text\n"
           "  --audio FILE.wav     write what is heard over the whole run, in virtual\n"
           "                       time: 48 kHz, 16-bit mono\n"
           "  --record FILE        write the run's input as a recording (a script that\n"
           "                       replays it; docs/recordings.md), as it goes\n"
           "  --help               this text\n"
           "\n"
           "The run ends when the game leaves for the loader (Start or Reset), at the\n"
           "script's 'end', or at --until; the exit status is then 0. A bad option or\n"
           "script line is reported with its place, the status is 2 and nothing runs.\n"
           "The console's text is copied to standard output.\n"
           "\n"
           "Trace: one event a line, '<virtual us> <event> <arguments>', in time order:\n"
           "  sleep US             the game sleeps US microseconds\n"
           "  vsync                the game waits for the next field\n"
           "  scan 0xNNNN          a controller scan and its newly pressed buttons\n"
           "  print \"TEXT\"         text the game wrote, C-escaped\n"
           "  reset                the Reset button went down\n"
           "  show AREA PICTURE    what an area (title, board, message) now shows: a\n"
           "                       picture's name, black or other (an all-black message\n"
           "                       line is blanktext)\n"
           "  sound CUE            what is heard from now on: red, green, yellow, blue\n"
           "                       (a lit pad's tone), buzz (the loss) or off\n"
           "  exit loader          the game left for the loader\n"
           "  end script|until|autoplay\n"
           "                       the run ended at the script's end, the time limit, or\n"
           "                       when the player had played its games\n"
           "Field k starts at k * 1001000/60 us, rounded down (60000 fields every 1001 s,\n"
           "59.94 a second: NTSC, MPAL and other formats), or at k * 20000 us (PAL);\n"
           "the controller is sampled at every field boundary. A scan that finds\n"
           "no fresh sample since the previous scan repeats that scan's result, its\n"
           "newly pressed buttons included.\n"
           "\n";
}

bool parse(int argc, char **argv, std::string &error, bool &help)
{
    sim::settings &s = sim::config();
    console::settings &machine = console::config();
    help = false;
    // A value equal to the default cannot be told from one not given, so what was on the command
    // line is remembered separately: --until 600s must still keep a script from extending the run.
    bool until_given = false, games_given = false, tv_given = false, clock_given = false;
    std::optional<uint32_t> script_tv;
    std::optional<script::calendar> script_clock;
    std::string tv_where, clock_where, tv_conflict, clock_conflict;
    std::vector<std::pair<std::string, std::string>> files; // inputs and outputs, to tell apart
    // Only noted during the pass, since an --until or --games further along the command line makes
    // the long run acceptable.
    std::string far_script; // the first script that runs longer than asked for
    int64_t far_end = 0;
    size_t script_bytes = 0; // of all the scripts so far
    for (int k = 1; k < argc; k++) {
        const std::string opt = argv[k];
        if (opt == "--help" || opt == "-h") {
            // Takes effect at once: arguments after it are not looked at, while a bad one before
            // it has already returned its error.
            help = true;
            return true;
        }
        // Every other option takes a value.
        static const char *const known[] = {"--script",   "--tv",     "--clock", "--until",    "--trace",  "--snapshot",
                                            "--autoplay", "--games",  "--timeline", "--audio", "--record"};
        // Checked before the value is fetched, so an unknown option standing last is reported as
        // unknown and not as lacking a value.
        if (std::find(std::begin(known), std::end(known), opt) == std::end(known)) {
            // rfind with position 0 can match only at the start, which makes it a test for a
            // leading dash.
            error = opt.rfind("-", 0) == 0 ? "unknown option '" + opt + "'" : "unknown argument '" + opt + "'";
            return false;
        }
        if (k + 1 >= argc) {
            error = opt + " needs a value";
            return false;
        }
        // Steps past the value as well, so the loop's next turn starts at an option. The value is
        // taken as it stands, even when it begins with a dash.
        const std::string value = argv[++k];
        if (opt == "--script" || opt == "--trace" || opt == "--timeline" || opt == "--audio" || opt == "--record")
            files.emplace_back(opt, value);
        if (opt == "--script") {
            script::directives found;
            // load() appends to the shared list, so the events from this index on are the ones
            // this script brought.
            const size_t before = s.events.size();
            // One bound over all the scripts together.
            if (!script::load(value, s.events, found, error, script::max_size - script_bytes))
                return false;
            // Shrinks what the next script may take: the bound is 16 MiB, so after one of 10 MiB
            // the next has 6 MiB left. The subtraction above is unsigned and relies on this sum
            // staying within max_size.
            script_bytes += found.bytes;
            for (size_t e = before; e < s.events.size(); e++)
                if (s.events[e].at > longest_unasked && far_script.empty()) {
                    // The comparison is strict, so an event at exactly 24 h (86400000000 us) is
                    // still accepted. The first such event in file order is named, which need not
                    // be the script's latest.
                    far_script = value;
                    far_end = s.events[e].at;
                }
            combine(found.tv_mode, found.tv_where, "tv", script_tv, tv_where, tv_conflict);
            combine(found.clock, found.clock_where, "clock", script_clock, clock_where, clock_conflict);
            if (found.cut_line)
                s.warnings.push_back(value + ":" + std::to_string(found.cut_line) +
                                     ": the last line has no line end (cut short?) and is left out");
        } else if (opt == "--tv") {
            if (!script::parse_tv(value, machine.tv_mode)) {
                error = "--tv: '" + value + "' is not ntsc, pal, mpal or a number";
                return false;
            }
            tv_given = true;
        } else if (opt == "--clock") {
            // Parsed into a local first, so the seconds and their fraction reach the console's
            // settings together or not at all.
            script::calendar at;
            if (!script::parse_clock(value, at)) {
                error = "--clock: '" + value + "' is not a number of seconds from 0 to " + std::to_string(script::max_clock);
                return false;
            }
            machine.clock_epoch = at.seconds;
            machine.clock_fraction_us = at.fraction_us;
            clock_given = true;
        } else if (opt == "--until") {
            if (!script::parse_time(value, s.until)) {
                error = "--until: bad time '" + value + "' (use 2s, 250ms or 1500us)";
                return false;
            }
            until_given = true;
        } else if (opt == "--trace") {
            s.trace_path = value;
        } else if (opt == "--snapshot") {
            // Splits at the first '=', so the file name may itself contain one: "2s=a=b.png" means
            // 2 s and the file "a=b.png".
            const size_t eq = value.find('=');
            console::timed_event e{};
            e.kind = console::timed_event::snapshot;
            // The npos test has to come first, as eq is used as a length and an index after it.
            // The last test refuses an empty file name, as in "2s=".
            if (eq == std::string::npos || !script::parse_time(value.substr(0, eq), e.at) || eq + 1 == value.size()) {
                error = "--snapshot: '" + value + "' is not TIME=FILE.png";
                return false;
            }
            e.path = value.substr(eq + 1);
            files.emplace_back(opt, e.path);
            // Snapshots share the list with the scripts' events and may be added out of order,
            // because the clock sorts the list by time before using it.
            s.events.push_back(e);
        } else if (opt == "--autoplay") {
            // Parsed here only to refuse a bad plan before the run starts; p is dropped and the
            // text itself is what the settings keep.
            player::plan p;
            if (!player::parse(value, p, error))
                return false;
            s.autoplay = value;
        } else if (opt == "--games") {
            char *end = nullptr;
            const long n = strtol(value.c_str(), &end, 10);
            // *end is non-zero when something follows the digits, as in "12x". A number too large
            // for long comes back from strtol as LONG_MAX or LONG_MIN, so the range test refuses
            // it too.
            if (value.empty() || *end || n < 1 || n > 100000) {
                error = "--games: '" + value + "' is not a number of games from 1";
                return false;
            }
            s.games = static_cast<int>(n);
            games_given = true;
        } else if (opt == "--timeline") {
            s.timeline_path = value;
        } else if (opt == "--audio") {
            s.audio_path = value;
        } else if (opt == "--record") {
            s.record_path = value;
        } else {
            // Reached only if a name is in the known list but has no branch above.
            error = "unknown option '" + opt + "'";
            return false;
        }
    }
    // One file given twice would be written over by the other.
    if (error = same_file_among(files, "--script"); !error.empty())
        return false;
    // Tested after the loop so that --games may stand before --autoplay.
    if (games_given && s.autoplay.empty()) {
        error = "--games needs --autoplay";
        return false;
    }
    // The command line wins over the scripts' directives.
    if (!tv_conflict.empty() && !tv_given) {
        // A disagreement between scripts matters only when no --tv was given, since otherwise
        // neither script's value is used.
        error = tv_conflict;
        return false;
    }
    if (!clock_conflict.empty() && !clock_given) {
        error = clock_conflict;
        return false;
    }
    // Without this guard a script's value would replace the one --tv has already stored in the
    // same field.
    if (script_tv && !tv_given)
        machine.tv_mode = *script_tv;
    if (script_clock && !clock_given) {
        machine.clock_epoch = script_clock->seconds;
        machine.clock_fraction_us = script_clock->fraction_us;
    }
    // Three games give 1800000000 us. The cast comes before the product because four games already
    // pass the range of a 32-bit int; the largest count, 100000, gives 6e13, well within 64 bits.
    if (!s.autoplay.empty() && !until_given)
        s.until = static_cast<int64_t>(s.games) * 600'000'000;
    // A few bytes of script can ask for a month of console time: a run that
    // long has its length named.
    if (!far_script.empty() && !until_given && !games_given) {
        // The time is named in whole seconds, rounded down: an event at 90000000000 us is reported
        // as 90000 s.
        error = far_script + ": it runs to " + std::to_string(far_end / 1000000) +
                " s, more than 24 h of console time; --until gives a run that long";
        return false;
    }
    // A long recording is replayed to its last line.
    if (!until_given)
        for (const console::timed_event &e : s.events)
            if (e.kind != console::timed_event::snapshot)
                s.until = std::max(s.until, e.at);
    // A snapshot the run can never reach would leave no file: refused now.
    for (const console::timed_event &e : s.events)
        if (e.kind == console::timed_event::snapshot && e.at > s.until) {
            // Tested against the final end time, after scripts may have moved it; snapshots
            // themselves do not extend the run. One at exactly s.until is accepted, because the
            // clock applies an event before it acts on a limit at the same moment.
            error = "--snapshot: " + std::to_string(e.at) + " us (" + e.path + ") is after the run's end at " +
                    std::to_string(s.until) + " us (--until)";
            return false;
        }
    return true;
}

} // namespace options
