/*
 * Reads the command line into a settings struct and holds the help text. parse goes through the
 * arguments once, from left to right: plain flags first, then options that take the next argument
 * as their value, checked before it is stored. Rules that involve several options wait until the
 * loop is over, so the order in which options are typed does not matter to them. The first problem
 * ends the parse with a message in error.
 */
#include "options.h"

#include "output_file.h"
#include "script.h"
#include "video.h"

#include <utility>
#include <vector>

namespace options {
namespace {

// Digits as written, from lo to hi: no sign, space or leading zero.
bool whole_number(const std::string &text, int lo, int hi, int &n)
{
    // Three characters at most keeps n at 999 or below, so the sum cannot overflow. "0" passes
    // this test, "007" does not.
    if (text.empty() || text.size() > 3 || (text[0] == '0' && text.size() > 1))
        return false;
    n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        // n is built up in place: "64" goes 6, then 64. When the answer is false it may hold a
        // part, such as 12 for "12x", so callers use it only after true.
        n = n * 10 + (c - '0');
    }
    return n >= lo && n <= hi;
}

} // namespace

// One literal, joined from its pieces by the compiler; TAVLO_SIM_COMMAND therefore has to be a
// string literal macro. The ranges quoted in the text, such as 1 to 64 for the speed, are typed by
// hand and have to follow the limits in parse.
const char *usage()
{
    return "Usage: tavlo [OPTIONS]\n"
           "Plays tavlo in a window, in real time.\n"
           "\n"
           "Keys:\n"
           "  A, B, X, Y           the controller's A, B, X and Y buttons\n"
           "                       (Y red, X green, B blue, A yellow; A starts a game)\n"
           "  Enter                Start: leaves the program in a game; on the title\n"
           "                       screen only when pressed as a pad's turn ends\n"
           "  Up, Down             the main stick pushed up or down (in the attract\n"
           "                       mode, faster or slower)\n"
           "  R, Backspace         the console's Reset button: prints RESET! and leaves\n"
           "  T                    the console's text on the picture or off it (kept for\n"
           "                       the next run; off, it is on standard output alone)\n"
           "  F11, Alt+Enter       full screen on or off\n"
           "  Esc                  ends the program at once, as closing the window does\n"
           "  M                    sound off or on\n"
           "  -, =                 volume down or up (kept for the next run)\n"
           "  F9                   save the recording of everything played since start-up\n"
           "                       to tavlo-YYYYMMDD-HHMMSS.script in\n"
           "                       $XDG_DATA_HOME/tavlo/recordings; standard output says\n"
           "                       where (tavlo-sim --script replays it)\n"
           "A game controller, plugged in before or during play, works too: its A, B,\n"
           "X, Y and Start buttons, and both sticks up and down.\n"
           "Esc, closing the window, Ctrl+C, SIGTERM or SIGHUP (the terminal closing)\n"
           "end the program at once, always.\n"
           "Each lit pad sounds its tone, a wrong press's pad too; a low buzz comes\n"
           "with \"You Lost!\" for 1.5 s. A lost game shows \"You Lost!\" for 15 s;\n"
           "the title bar and the picture count down to the next game meanwhile.\n"
           "Without an audio device the game plays silently.\n"
           "\n"
           "Options:\n"
           "  --tv ntsc|pal|mpal   the console's TV format (default ntsc, or the script's\n"
           "                       tv line): 480 rows at 59.94 fields a second, or 528\n"
           "                       rows at 50 (pal)\n"
           "  --scale N            window size: N times 640 x 480 (default 2, or less\n"
           "                       where the screen is smaller)\n"
           "  --mute               start with the sound off (M turns it on)\n"
           "  --console-text       show the console's text on the picture for this run,\n"
           "                       exactly as the console draws it (T turns it off)\n"
           "  --script FILE        play a tavlo-sim script in real time (tavlo-sim --help\n"
           "                       tells its format): the script holds the controller\n"
           "                       and the Reset button, the keys for them do nothing;\n"
           "                       the run ends at its 'end' with status 0\n"
           "  --speed N|max        with --script: play it at N times real time (1 to 64),\n"
           "                       or as fast as the machine allows; console time and\n"
           "                       the trace are the same at every speed, and the sound\n"
           "                       plays only at 1\n"
           "  --trace FILE         write tavlo-sim's trace of the run to FILE\n"
           "  --record FILE        write the recording to FILE as the game is played,\n"
           "                       whole up to the last field even if tavlo is killed\n"
           "  --clock SECONDS      calendar time at start, in seconds since 1970 (default:\n"
           "                       now; with --script, the script's clock line or\n"
           "                       tavlo-sim's 1767225600), so a script draws the same\n"
           "                       sequences as on tavlo-sim\n"
           "  --volume N           the volume for this run, 0 to 100 (default: as - and =\n"
           "                       last left it, in $XDG_CONFIG_HOME/tavlo/settings)\n"
           "  --timing-log FILE    write the moments of start-up, the first frame,\n"
           "                       every presented field, each changed picture and\n"
           "                       each start of sound to FILE, for the benchmark\n"
           "  --help               this text\n"
           "\n"
           "The console's text is copied to standard output, and by default kept off\n"
           "the picture, where it would give the sequence away. The exit status is 0 when\n"
           "the game leaves or the window is closed, 1 when no window can be opened\n"
           "(" TAVLO_SIM_COMMAND " runs the game without a display), 2 for a\n"
           "bad option or script, or a trace or timing log that cannot be written.\n";
}

// Fills in s without resetting it first: what the arguments do not mention keeps the caller's
// value, and an option given twice keeps the last one. After false, s may already hold the options
// that came before the bad one.
bool parse(int argc, char **argv, settings &s, std::string &error)
{
    for (int k = 1; k < argc; k++) {
        const std::string opt = argv[k];
        // Help ends the parse at once: later arguments are not looked at and the checks after the
        // loop are skipped. A bad option before it has already failed.
        if (opt == "--help" || opt == "-h") {
            s.help = true;
            return true;
        }
        if (opt == "--mute") {
            s.mute = true;
            continue;
        }
        if (opt == "--console-text") {
            s.console_text = true;
            continue;
        }
        // The options that take a value. Each name here needs its own branch below, because the
        // final else takes whatever is left as --timing-log: a name added to this list alone would
        // have its value stored as the log's path. A new flag without a value belongs above this
        // test.
        if (opt != "--tv" && opt != "--scale" && opt != "--timing-log" && opt != "--script" && opt != "--trace" &&
            opt != "--clock" && opt != "--volume" && opt != "--record" && opt != "--speed") {
            error = "unknown option '" + opt + "'";
            return false;
        }
        if (k + 1 >= argc) {
            error = opt + " needs a value";
            return false;
        }
        // The increment steps over the value, so the loop does not read it again as an option. The
        // value is taken as it stands, even if it begins with dashes.
        const std::string value = argv[++k];
        if (opt == "--tv") {
            if (value == "ntsc")
                s.tv_mode = VI_NTSC;
            else if (value == "pal")
                s.tv_mode = VI_PAL;
            else if (value == "mpal")
                s.tv_mode = VI_MPAL;
            else {
                error = "--tv: '" + value + "' is not ntsc, pal or mpal";
                return false;
            }
            // Reached only with a format that was recognised; it marks the format as the user's
            // choice, which wins over the script's tv line.
            s.tv_given = true;
        } else if (opt == "--scale") {
            int n = 0;
            // The range starts at 1 because 0 in settings means that the screen decides, so a
            // typed 0 is refused.
            if (!whole_number(value, 1, 8, n)) {
                error = "--scale: '" + value + "' is not a whole number from 1 to 8";
                return false;
            }
            s.scale = n;
        } else if (opt == "--clock") {
            // Parsed into a local first, so s.clock stays empty unless the value is good; an empty
            // one leaves the choice of start time to the defaults.
            script::calendar at;
            if (!script::parse_clock(value, at)) {
                error = "--clock: '" + value + "' is not a number of seconds from 0 to " + std::to_string(script::max_clock);
                return false;
            }
            s.clock = at;
        } else if (opt == "--script") {
            s.script = value;
        } else if (opt == "--trace") {
            s.trace = value;
        } else if (opt == "--volume") {
            int n = 0;
            // Here 0 is a real request, for silence; that no volume was given is shown by the -1
            // in settings, which cannot be typed since signs are refused.
            if (!whole_number(value, 0, 100, n)) {
                error = "--volume: '" + value + "' is not a whole number from 0 to 100";
                return false;
            }
            s.volume = n;
        } else if (opt == "--record") {
            s.record = value;
        } else if (opt == "--speed") {
            int n = 0;
            // "max" is stored as 0, the value field_pace calls as_fast_as_possible. A typed 0 is
            // refused by the lower limit of 1, so the word is the one way to ask for it.
            if (value == "max")
                n = 0;
            else if (!whole_number(value, 1, 64, n)) {
                error = "--speed: '" + value + "' is not a whole number from 1 to 64, or max";
                return false;
            }
            s.speed = n;
        } else {
            s.timing_log = value;
        }
    }
    // Tested after the loop so that --speed may come before --script. Speed 1 is the default and
    // passes without a script; max, stored as 0, does not.
    if (s.speed != 1 && s.script.empty()) {
        error = "--speed is for a script's replay: give --script FILE too";
        return false;
    }
    // One file given twice would be written over by the other.
    std::vector<std::pair<std::string, std::string>> files;
    // The pairs refer to the strings in s instead of copying them. Files that were not given stay
    // out of the list, so two unused options are not taken for the same file.
    for (const auto &[what, path] : {std::pair<const char *, const std::string &>{"--script", s.script},
                                     {"--trace", s.trace},
                                     {"--record", s.record},
                                     {"--timing-log", s.timing_log}})
        if (!path.empty())
            files.emplace_back(what, path);
    // The answer doubles as the message: empty means no clash, and it also clears error on
    // success.
    error = same_file_among(files, "--script");
    return error.empty();
}

} // namespace options
