// The build tools' outputs are whole or absent: on a full disk the old
// output stays and no temporary file is left; a device or a pipe at the
// output path is written in place; a link keeps pointing where it did.
// Inputs are read with a limit; bad arguments are refused with status 2.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "small_disk.h"
#include "tool_run.h"

namespace {

// Runs the command with stderr into a file outside the disk under test.
run_result run(const std::string &command)
{
    // mkstemp fills in the X's of this writable array and creates the file. Only its name is
    // needed, so the descriptor is closed at once. The file lies in /tmp because the messages must
    // still be captured when the disk under test is full, and it must not turn up in that disk's
    // names().
    char name[] = "/tmp/tavlo-tool-err-XXXXXX";
    close(mkstemp(name));
    // run_tool has read the messages back by the time it returns, so the file can go.
    const run_result r = run_tool(command, name);
    unlink(name);
    return r;
}

// The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: an empty string is found at every position and the loop would
// not end.
std::string replace_all(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One file that a tool can write. `what` names the case in the test's name and messages; `command`
// is a whole shell line in which each test puts its own path for {out}.
struct tool_output {
    std::string what;
    std::string command; // {out}: the output file
};

// The upper-case names are string literals from the build, joined to their neighbours by the
// preprocessor's rules, so the spaces between arguments must stand inside the quotes.
std::vector<tool_output> outputs()
{
    std::vector<tool_output> all = {
        {"fontconv", FONTCONV " " CONSOLE_FONT " {out}"},
        {"elf2dol", ELF2DOL " " FUZZ_INPUTS "/seeds/elf/two_segments {out}"},
        {"artwork's icon", ARTWORK " --icon 48 {out}"},
        {"artwork's maskable icon", ARTWORK " --maskable 48 {out}"},
        {"artwork's screenshot", ARTWORK " --screenshot 640 480 1.0.0 {out}"},
    };
#ifdef GAMECUBE_DOL
    // A disc image needs the built console program, so this case exists only where the build
    // supplies one.
    all.push_back({"discimage", DISCIMAGE " " GAMECUBE_DOL " " APPLOADER " " BANNER_PNG " 1.0.0 {out}"});
#endif
    return all;
}

// The output as the tool writes it to a plain new file.
std::string plain_output(const tool_output &k)
{
    // The folder is new, so nothing exists at the output path. The check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    char dir[] = "/tmp/tavlo-tool-out-XXXXXX";
    EXPECT_NE(mkdtemp(dir), nullptr);
    const std::string out = std::string(dir) + "/out";
    const run_result r = run(replace_all(k.command, "{out}", out));
    EXPECT_EQ(r.status, 0) << k.what << ": " << r.err;
    std::string bytes = read_file(out);
    unlink(out.c_str());
    // rmdir removes only an empty folder, so the output is read and unlinked first.
    rmdir(dir);
    return bytes;
}

// Every test of this suite runs once for each entry of outputs().
class writes : public testing::TestWithParam<tool_output> {};

TEST_P(writes, nothing_on_a_full_disk_and_the_old_output_stays)
{
    // The order matters: the old output must be stored before fill() takes the remaining room. The
    // tool then finds a name it could replace but no space for new contents.
    const tool_output k = GetParam();
    small_disk disk(8 << 20);
    write_file(disk.path("out"), "old");
    disk.fill();
    const run_result r = run(replace_all(k.command, "{out}", disk.path("out")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write " + disk.path("out") + ": No space left on device"), std::string::npos) << r.err;
    // Counting newlines shows that the failure is told once, not again by a caller further up.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_EQ(read_file(disk.path("out")), "old");
    // names() lists hidden files too and sorts them, so the filler comes first and a leftover
    // temporary file under any name would make the lists differ.
    EXPECT_EQ(disk.names(), (std::vector<std::string>{".filler", "out"})) << "no temporary file is left";
}

TEST_P(writes, into_a_device_in_place_and_reports_its_failure)
{
    // The node refuses every write, so the small default disk is enough. A tool that wrote a
    // temporary file and renamed it over the path would succeed and leave a regular file, which
    // the status and the S_ISCHR check would both catch.
    const tool_output k = GetParam();
    small_disk disk;
    const std::string device = disk.full("out");
    const run_result r = run(replace_all(k.command, "{out}", device));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write " + device + ": No space left on device"), std::string::npos) << r.err;
    struct stat st;
    ASSERT_EQ(lstat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced";
    EXPECT_EQ(disk.names(), std::vector<std::string>{"out"});
}

TEST_P(writes, into_a_pipe_in_place)
{
    const tool_output k = GetParam();
    // The plain run comes first and serves as the reference, so a tool has to produce the same
    // bytes on two runs.
    const std::string expected = plain_output(k);
    small_disk disk;
    const std::string pipe = disk.path("out");
    run_result r{};
    // The tool must run inside the callback, while read_pipe holds the reading end open. Its
    // result comes out through the captured `r`.
    const std::string received = disk.read_pipe("out", [&] { r = run(replace_all(k.command, "{out}", pipe)); });
    EXPECT_EQ(r.status, 0) << r.err;
    // A plain comparison keeps binary contents out of the failure message; the two sizes are
    // printed instead.
    EXPECT_TRUE(received == expected) << received.size() << " bytes came through, not the " << expected.size() << " written";
    struct stat st;
    ASSERT_EQ(lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced";
    EXPECT_EQ(disk.names(), std::vector<std::string>{"out"});
}

TEST_P(writes, through_a_link_which_keeps_pointing_where_it_did)
{
    const tool_output k = GetParam();
    const std::string expected = plain_output(k);
    small_disk disk(8 << 20);
    ASSERT_EQ(mkdir(disk.path("real").c_str(), 0755), 0);
    write_file(disk.path("real/file"), "old");
    // The target is relative, so it is resolved from the link's own folder and not from the test's
    // working directory.
    ASSERT_EQ(symlink("real/file", disk.path("out").c_str()), 0);
    const run_result r = run(replace_all(k.command, "{out}", disk.path("out")));
    EXPECT_EQ(r.status, 0) << r.err;
    char target[64] = {};
    // readlink returns the length of the target, 9 for "real/file", or -1 if the path is no longer
    // a link. It adds no terminator; the zeroed array and the byte held back supply one.
    EXPECT_EQ(readlink(disk.path("out").c_str(), target, sizeof target - 1), 9) << "the link was replaced";
    EXPECT_STREQ(target, "real/file");
    EXPECT_TRUE(read_file(disk.path("real/file")) == expected) << "the link's file holds the new output";
    // Both folders are listed, since a temporary file could be left beside the link or beside its
    // target.
    EXPECT_EQ(disk.names(), (std::vector<std::string>{"out", "real"}));
    EXPECT_EQ(disk.names("real"), std::vector<std::string>{"file"}) << "no temporary file is left";
}

// gtest allows no spaces or apostrophes in a test's name, so `what` goes through case_name.
INSTANTIATE_TEST_SUITE_P(tools, writes, testing::ValuesIn(outputs()),
                         [](const testing::TestParamInfo<tool_output> &p) { return case_name(p.param.what); });

// Only the word folder lies on the full disk. The PNG folder is in /tmp, so running out of space
// can only come from the word files.
TEST(artwork, writes_no_word_file_on_a_full_disk)
{
    small_disk disk(1 << 20);
    ASSERT_EQ(mkdir(disk.path("words").c_str(), 0755), 0);
    write_file(disk.path("words/tavlo.words"), "old");
    disk.fill();
    char png_dir[] = "/tmp/tavlo-tool-png-XXXXXX";
    ASSERT_NE(mkdtemp(png_dir), nullptr);
    const run_result r = run(std::string(ARTWORK " ") + disk.path("words") + " " + png_dir + " 1.0.0");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(disk.path("words/tavlo.words")), "old");
    // The folder may hold pictures by now, which rmdir would refuse.
    system((std::string("rm -rf ") + png_dir).c_str());
}

struct bad_version {
    std::string what, version;
};

class artwork_version : public testing::TestWithParam<bad_version> {};

TEST_P(artwork_version, is_refused_with_status_2_and_nothing_written)
{
    const bad_version k = GetParam();
    char dir[] = "/tmp/tavlo-tool-version-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // The single quotes hand the version over as one argument even when it is empty or holds a
    // space or a tab. A version with a single quote in it would break the command line.
    const run_result r = run(std::string(ARTWORK " ") + dir + "/words " + dir + "/png '" + k.version + "'");
    EXPECT_EQ(r.status, 2) << k.what;
    EXPECT_NE(r.err.find("the VERSION must be 1 to 16 printable ASCII characters without spaces"), std::string::npos)
        << k.what << ": " << r.err;
    // The word folder does not exist before the run, so its absence shows that the version is
    // checked before any words are written.
    EXPECT_NE(access((std::string(dir) + "/words").c_str(), F_OK), 0) << k.what << ": something was written";
    system((std::string("rm -rf ") + dir).c_str());
}

// The cases cover both ends of the length rule and each kind of forbidden byte: one that UTF-8
// never uses, a valid two-byte letter, a space and a control character.
INSTANTIATE_TEST_SUITE_P(cases, artwork_version,
                         testing::Values(bad_version{"empty", ""}, bad_version{"invalid UTF-8", "1.0\xff"},
                                         bad_version{"a letter beyond ASCII", "1.0-\xce\xb2"},
                                         bad_version{"a space", "1.0 beta"}, bad_version{"a tab", "1.0\tbeta"},
                                         bad_version{"17 characters", "1.0.0-rc.1+abcdef"},
                                         bad_version{"3000 characters", std::string(3000, '7')}),
                         [](const testing::TestParamInfo<bad_version> &p) { return case_name(p.param.what); });

TEST(artwork_version, of_16_characters_is_taken)
{
    char dir[] = "/tmp/tavlo-tool-version-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const run_result r = run(std::string(ARTWORK " ") + dir + "/words " + dir + "/png 1.0.0-rc.1+abcd");
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the parent folder was made above, so the tool has to create the word folder itself.
    EXPECT_EQ(access((std::string(dir) + "/words/tavlotext.words").c_str(), F_OK), 0);
    system((std::string("rm -rf ") + dir).c_str());
}

// Each tool is started with no arguments at all.
TEST(usage, of_every_tool_exits_2)
{
    for (const char *tool : {FONTCONV, ELF2DOL, DISCIMAGE, ARTWORK}) {
        const run_result r = run(tool);
        EXPECT_EQ(r.status, 2) << tool;
        EXPECT_NE(r.err.find("usage: "), std::string::npos) << tool << ": " << r.err;
    }
}

#ifdef GAMECUBE_DOL
// /dev/zero can be read for ever, so a tool that read its input to the end would never finish.
// Each case puts it in one of the two input places.
struct endless_input {
    std::string what, dol, apploader;
};

class discimage_input : public testing::TestWithParam<endless_input> {};

TEST_P(discimage_input, without_end_is_refused_at_its_limit)
{
    const endless_input k = GetParam();
    small_disk disk;
    const run_result r = run(std::string(DISCIMAGE " ") + k.dol + " " + k.apploader + " " BANNER_PNG " 1.0.0 " +
                             disk.path("out.iso"));
    // An input that cannot be used gives status 1; status 2 is kept for bad arguments.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot read /dev/zero: more than 24 MiB"), std::string::npos) << r.err;
    EXPECT_TRUE(disk.names().empty());
}

// The second case has a real program in front, so the run gets as far as the apploader.
INSTANTIATE_TEST_SUITE_P(cases, discimage_input,
                         testing::Values(endless_input{"the program", "/dev/zero", APPLOADER},
                                         endless_input{"the apploader", GAMECUBE_DOL, "/dev/zero"}),
                         [](const testing::TestParamInfo<endless_input> &p) { return case_name(p.param.what); });
#endif

} // namespace
