// tavlo's command line.
#include "options.h"

#include "video.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <vector>

namespace {

// Puts the program's name in front of args, as main would get it, and hands the lot to
// options::parse. args is taken by value because parse wants writable char pointers: data() points
// into these copies, which live until the call returns.
bool parse(std::vector<std::string> args, options::settings &s, std::string &error)
{
    std::vector<char *> argv;
    // An array and not a literal, since argv's elements are char * and not const char *.
    static char name[] = "tavlo";
    argv.push_back(name);
    for (auto &a : args)
        argv.push_back(a.data());
    return options::parse(static_cast<int>(argv.size()), argv.data(), s, error);
}

TEST(Options, Accepted)
{
    // A scale of 0 means that no --scale was given. It cannot be mistaken for a given value,
    // because the command line refuses --scale 0. The options may come in either order.
    struct {
        std::vector<std::string> args;
        uint32_t tv;
        int scale;
    } cases[] = {
        {{}, VI_NTSC, 0},
        {{"--tv", "pal"}, VI_PAL, 0},
        {{"--tv", "mpal", "--scale", "3"}, VI_MPAL, 3},
        {{"--scale", "1", "--tv", "ntsc"}, VI_NTSC, 1},
    };
    for (auto &c : cases) {
        options::settings s;
        std::string error;
        EXPECT_TRUE(parse(c.args, s, error)) << error;
        EXPECT_EQ(s.tv_mode, c.tv);
        EXPECT_EQ(s.scale, c.scale);
        EXPECT_FALSE(s.help);
    }
}

TEST(Options, VolumeForThisRun)
{
    // -1 stands for no --volume on the command line, which has to differ from 0, a volume one can
    // ask for. --mute leaves the number alone: with --volume 35 beside it, the volume still reads
    // 35.
    for (auto [args, volume] : {std::pair<std::vector<std::string>, int>{{}, -1}, {{"--volume", "0"}, 0},
                                {{"--volume", "100"}, 100}, {{"--mute", "--volume", "35"}, 35}}) {
        options::settings s;
        std::string error;
        EXPECT_TRUE(parse(args, s, error)) << error;
        EXPECT_EQ(s.volume, volume);
    }
}

TEST(Options, SpeedOfAReplay)
{
    // The speed is 1 when none is given, and max is kept as 0, a number that cannot be typed, as
    // --speed 0 is refused. --speed may stand before the --script it depends on, so that
    // dependence cannot be judged until all the arguments are read.
    for (auto [args, speed] : {std::pair<std::vector<std::string>, int>{{"--script", "s"}, 1},
                               {{"--script", "s", "--speed", "1"}, 1}, {{"--speed", "4", "--script", "s"}, 4},
                               {{"--script", "s", "--speed", "64"}, 64}, {{"--script", "s", "--speed", "max"}, 0}}) {
        options::settings s;
        std::string error;
        EXPECT_TRUE(parse(args, s, error)) << error;
        EXPECT_EQ(s.speed, speed);
    }
}

TEST(Options, RefusedWithAReason)
{
    // says is only a part of the message, long enough to show the option and the value it refused.
    // The numbers are held to one spelling: a sign, a blank on either side, a leading zero, a unit
    // or a fraction is refused even where the number itself would be in range, as in '03' or
    // '+50'. A laxer conversion such as strtol would take several of these.
    struct {
        std::vector<std::string> args;
        const char *says;
    } cases[] = {
        {{"--tv", "secam"}, "--tv: 'secam'"}, {{"--tv"}, "--tv needs a value"},
        {{"--scale", "0"}, "--scale: '0'"},   {{"--scale", "2x"}, "--scale: '2x'"},
        {{"--scale", "9"}, "--scale: '9'"},   {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--volume", "101"}, "--volume: '101' is not a whole number from 0 to 100"},
        {{"--volume", "-1"}, "--volume: '-1'"}, {{"--volume", "half"}, "--volume: 'half'"},
        {{"--volume"}, "--volume needs a value"},
        {{"--scale", " 3"}, "--scale: ' 3'"}, {{"--scale", "+3"}, "--scale: '+3'"},
        {{"--scale", "3 "}, "--scale: '3 '"}, {{"--scale", "03"}, "--scale: '03'"},
        {{"--scale", ""}, "--scale: ''"},
        {{"--volume", " 50"}, "--volume: ' 50'"}, {{"--volume", "+50"}, "--volume: '+50'"},
        {{"--volume", "050"}, "--volume: '050'"}, {{"--volume", "1000"}, "--volume: '1000'"},
        {{"--script", "s", "--speed", "0"}, "--speed: '0' is not a whole number from 1 to 64, or max"},
        {{"--script", "s", "--speed", "65"}, "--speed: '65'"}, {{"--script", "s", "--speed", "2.5"}, "--speed: '2.5'"},
        {{"--script", "s", "--speed", "MAX"}, "--speed: 'MAX'"}, {{"--script", "s", "--speed"}, "--speed needs a value"},
        {{"--speed", "4"}, "--speed is for a script's replay: give --script FILE too"},
    };
    for (auto &c : cases) {
        // Fresh settings for each case, so that nothing an earlier line set can decide a later
        // one.
        options::settings s;
        std::string error;
        EXPECT_FALSE(parse(c.args, s, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(Options, ScriptTraceAndClock)
{
    options::settings s;
    std::string error;
    ASSERT_TRUE(parse({"--script", "a.script", "--trace", "t.txt", "--clock", "0"}, s, error)) << error;
    EXPECT_EQ(s.script, "a.script");
    EXPECT_EQ(s.trace, "t.txt");
    // A clock of 0 is a given time, so the test is has_value() and not the number of seconds.
    ASSERT_TRUE(s.clock.has_value());
    EXPECT_EQ(s.clock->seconds, 0);
    EXPECT_EQ(s.clock->fraction_us, 0);
    options::settings fraction;
    ASSERT_TRUE(parse({"--clock", "1797872448.2434"}, fraction, error)) << error;
    // The digits after the point are a decimal fraction, not a count of microseconds: .2434 is
    // 0.2434 s, so 243400.
    EXPECT_EQ(fraction.clock, (script::calendar{1797872448, 243400}));
    EXPECT_FALSE(s.tv_given);

    options::settings none;
    ASSERT_TRUE(parse({"--tv", "pal"}, none, error));
    EXPECT_FALSE(none.clock.has_value()) << "the calendar time is the real one";
    EXPECT_TRUE(none.tv_given) << "--tv wins over a script's tv line";

    // The last value still fits a signed 64-bit integer, which ends at 9223372036854775807, so a
    // check for overflow alone would let it through: the clock has a lower limit of its own.
    for (const char *bad : {"-1", "1e9", "12s", "", "9000000000000000001"}) {
        options::settings refused;
        EXPECT_FALSE(parse({"--clock", bad}, refused, error)) << bad;
        EXPECT_NE(error.find("--clock: '" + std::string(bad) + "'"), std::string::npos) << error;
    }
    EXPECT_FALSE(parse({"--script"}, s, error));
    EXPECT_NE(error.find("--script needs a value"), std::string::npos) << error;
}

// Two options clash when they lead to the same file, however the names are spelled. Comparing the
// text would miss the link to the script and the extra "./", and comparing only files that exist
// would miss dir/new, which is not there yet. /dev/null may serve two uses at once.
TEST(Options, OneFileForTwoUsesIsRefused)
{
    char folder[] = "/tmp/tavlo-options-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder, script = dir + "/a.script", link = dir + "/link";
    std::ofstream(script) << "1s tap A\n";
    // The link's target is relative, so it is looked up from the link's own folder and leads to
    // dir/a.script.
    ASSERT_EQ(symlink("a.script", link.c_str()), 0);
    struct {
        std::vector<std::string> args;
        const char *says; // nullptr: accepted
    } cases[] = {
        {{"--script", script, "--record", link}, "--script and --record name the same file"},
        {{"--trace", dir + "/new", "--timing-log", dir + "/./new"}, "--trace and --timing-log name the same file"},
        {{"--record", dir + "/r", "--script", dir + "/r"}, "--script and --record name the same file"},
        {{"--trace", "/dev/null", "--record", "/dev/null"}, nullptr},
        {{"--script", script, "--record", dir + "/r", "--trace", dir + "/t"}, nullptr},
    };
    for (auto &c : cases) {
        options::settings s;
        std::string error;
        // parse must succeed exactly where no message is expected. args[1], the first file named,
        // tells the cases apart in a failure.
        EXPECT_EQ(parse(c.args, s, error), c.says == nullptr) << c.args[1];
        if (c.says) {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
    unlink(link.c_str());
    unlink(script.c_str());
    rmdir(folder);
}

TEST(Options, HelpListsTheKeys)
{
    options::settings s;
    std::string error;
    EXPECT_TRUE(parse({"--help"}, s, error));
    EXPECT_TRUE(s.help);
    // The keys are looked for one by one, so their order and layout are free. The sentence on the
    // buzz is matched with its line break, so wrapping that paragraph anew in the usage text means
    // changing it here too.
    const std::string text = options::usage();
    for (const char *key : {"A, B, X, Y", "Enter", "Up, Down", "R, Backspace", "F11, Alt+Enter", "Esc", "--tv", "--scale"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    // The buzz as it is heard: with the loss message, not at the press.
    EXPECT_NE(text.find("a low buzz comes\nwith \"You Lost!\""), std::string::npos) << text;
}

} // namespace
