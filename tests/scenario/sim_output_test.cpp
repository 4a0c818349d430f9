// tavlo-sim's files are whole or absent: on a full disk the old file stays
// and the status is 2 with one line saying why; a device or a pipe is
// written in place; a link keeps pointing where it did.
#include "sim_run.h"
#include "small_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "case_name.h"

namespace {

// The stream is a temporary, so it is flushed and closed by the end of the statement and the bytes
// are in the file before a run starts. An existing file is truncated first.
void write_file(const std::string &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// One kind of output file, with the wording its error message uses and the option that asks for
// it.
struct sim_output {
    std::string what;  // as the message names it: "the trace"
    std::string option; // the option, or "--snapshot" as TIME=FILE
};

// Builds the command line for one output: the trace gives --until 30s --trace OUT, the snapshot
// --until 30s --snapshot 5s=OUT. The snapshot's time has to stay within the 30 s, or the run would
// be refused before it wrote anything.
std::vector<std::string> arguments(const sim_output &k, const std::string &out)
{
    std::vector<std::string> args = {"--until", "30s"};
    if (k.option == "--snapshot")
        args.insert(args.end(), {"--snapshot", "5s=" + out});
    else
        args.insert(args.end(), {k.option, out});
    return args;
}

// What tavlo-sim writes to a plain new file.
std::string plain_output(const sim_output &k)
{
    const std::string dir = fresh_dir();
    const sim_result r = run_sim("", arguments(k, dir + "/out"));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns a string.
    EXPECT_EQ(r.status, 0) << r.err;
    return read_file(dir + "/out");
}

// Counts newline characters, so a last line without one is not counted.
size_t lines(const std::string &text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Uses lstat so that a symbolic link is reported as a link and not as the file it points to; the
// link test depends on this. A missing path gives false.
bool is(const std::string &path, mode_t type)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// Feeds both the parameterised tests and the loop of the pipe test, so an output added here is
// covered by both.
const sim_output all[] = {{"the trace", "--trace"},
                          {"the sound", "--audio"},
                          {"the snapshot", "--snapshot"},
                          {"the timeline", "--timeline"}};

class sim_writes : public testing::TestWithParam<sim_output> {};

// The disk runs out during the write, so the old content can survive only if the new bytes do not
// go straight into the old file.
TEST_P(sim_writes, nothing_on_a_full_disk_and_the_old_file_stays)
{
    const sim_output k = GetParam();
    // Room for part of each file, as a disk that fills up midway leaves.
    small_disk disk(8 << 20);
    // Has to come before the fill, while there is still room for it.
    write_file(disk.path("out"), "old");
    disk.fill(8192);
    const sim_result r = run_sim("", arguments(k, disk.path("out")));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("tavlo-sim: cannot write " + k.what + " " + disk.path("out") + ": No space left on device\n"),
              std::string::npos)
        << r.err;
    // One line in total: neither a second complaint nor the usual closing line about where the run
    // stopped may follow.
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    EXPECT_EQ(read_file(disk.path("out")), "old");
    // Compares the whole directory listing, where .filler is what fill left behind.
    EXPECT_EQ(disk.names(), (std::vector<std::string>{".filler", "out"})) << "no temporary file is left";
}

TEST_P(sim_writes, into_a_device_in_place_and_reports_its_failure)
{
    const sim_output k = GetParam();
    small_disk disk;
    // A character device under the output's name whose writes fail for lack of space.
    const std::string device = disk.full("out");
    const sim_result r = run_sim("", arguments(k, device));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("tavlo-sim: cannot write " + k.what + " " + device + ": No space left on device\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    // Renaming a finished temporary file over the device would leave a regular file here.
    EXPECT_TRUE(is(device, S_IFCHR)) << "the device was replaced";
}

TEST_P(sim_writes, through_a_link_which_keeps_pointing_where_it_did)
{
    const sim_output k = GetParam();
    // Two runs with the same arguments must give the same bytes, so a run into a plain file serves
    // as the reference.
    const std::string expected = plain_output(k);
    small_disk disk(8 << 20);
    ASSERT_EQ(mkdir(disk.path("real").c_str(), 0755), 0);
    write_file(disk.path("real/file"), "old");
    // The target is relative, so it resolves from the directory that holds the link, not from the
    // working directory.
    ASSERT_EQ(symlink("real/file", disk.path("out").c_str()), 0);
    const sim_result r = run_sim("", arguments(k, disk.path("out")));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(is(disk.path("out"), S_IFLNK)) << "the link was replaced";
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole files.
    EXPECT_TRUE(read_file(disk.path("real/file")) == expected) << "the link's file holds the new output";
    // Looks in the target's directory, where a temporary file made next to the real file would
    // show.
    EXPECT_EQ(disk.names("real"), std::vector<std::string>{"file"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(outputs, sim_writes, testing::ValuesIn(all),
                         [](const testing::TestParamInfo<sim_output> &p) { return case_name(p.param.what); });

// A WAV file's header, written last, needs a file; the rest go through a
// pipe as they are.
TEST(sim_writes_into_a_pipe, the_trace_snapshot_and_timeline_in_place_and_refuses_the_sound)
{
    for (const sim_output &k : all) {
        // The sound is refused, so there is no reference output to make for it.
        const std::string expected = k.option == "--audio" ? "" : plain_output(k);
        small_disk disk;
        sim_result r;
        // The run is handed over as a callback so that the pipe can be read while it writes. The
        // result is captured by reference to be checked afterwards.
        const std::string received =
            disk.read_pipe("out", [&] { r = run_sim("", arguments(k, disk.path("out"))); });
        EXPECT_TRUE(is(disk.path("out"), S_IFIFO)) << k.what << ": the pipe was replaced";
        if (k.option == "--audio") {
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find("tavlo-sim: cannot write the sound " + disk.path("out") +
                                 ": a pipe cannot take the header, which is written last\n"),
                      std::string::npos)
                << r.err;
            // The refusal comes before the run starts, not when the header is due.
            EXPECT_TRUE(r.out.empty()) << "the game ran";
            continue;
        }
        EXPECT_EQ(r.status, 0) << k.what << ": " << r.err;
        EXPECT_TRUE(received == expected) << k.what << ": " << received.size() << " bytes came through, not the "
                                          << expected.size() << " written";
    }
}

// /dev/stdout is the program's own standard output, whatever it is.
TEST(sim_writes_the_trace, to_its_standard_output_by_name)
{
    const sim_result r = run_sim("", {"--until", "2s", "--trace", "/dev/stdout"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The leading space and the newline match the tail of a whole trace line, after its time.
    EXPECT_NE(r.out.find(" end until\n"), std::string::npos) << "the trace went to standard output: " << r.out;
    // Repeats the check with standard output known to be a pipe. Standard error is dropped, so the
    // text searched is standard output alone.
    FILE *pipe = popen(TAVLO_SIM " --until 2s --trace /dev/stdout 2>/dev/null", "r");
    ASSERT_NE(pipe, nullptr);
    std::string through;
    char buffer[4096];
    // Reads to the end before pclose, since closing early could break the program's writes and
    // change its status.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        through.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(through.find(" end until\n"), std::string::npos) << "the trace went through the pipe: " << through;
}

TEST(sim_writes_a_timeline, never_from_a_trace_that_failed)
{
    small_disk disk;
    disk.fill();
    // The timeline goes to a directory off the full disk, so its own write would have had room and
    // the failed trace is what holds it back.
    const std::string dir = fresh_dir();
    write_file(dir + "/run.svg", "old");
    const sim_result r = run_sim("", {"--until", "30s", "--trace", disk.path("trace.txt"), "--timeline", dir + "/run.svg"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("tavlo-sim: cannot write the trace " + disk.path("trace.txt") + ": No space left on device\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    // The earlier drawing stays as it was, instead of being replaced by one made from a partial
    // trace.
    EXPECT_EQ(read_file(dir + "/run.svg"), "old");
}

// The timeline reads the trace back: from a device or a pipe it would get
// nothing, or wait for ever.
TEST(sim_writes_a_timeline, only_from_a_trace_that_is_a_file)
{
    small_disk disk;
    const std::string device = disk.full();
    const sim_result r = run_sim("", {"--until", "2s", "--trace", device, "--timeline", disk.path("run.svg")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("tavlo-sim: --timeline draws from the trace, and " + device + " is not a file\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty()) << "the game ran";
    // The device is the sole entry, so no run.svg was begun.
    EXPECT_EQ(disk.names(), std::vector<std::string>{"full"});
}

// A script reached by a hard link or a symbolic link is still the input:
// naming it as an output is refused, and the script stays as it was.
TEST(sim_writes_no_file, that_is_also_its_input)
{
    const std::string dir = fresh_dir();
    const std::string script = "# mine\n1s tap A\n";
    write_file(dir + "/s.txt", script);
    ASSERT_EQ(link((dir + "/s.txt").c_str(), (dir + "/hard").c_str()), 0);
    ASSERT_EQ(symlink("s.txt", (dir + "/soft").c_str()), 0);
    for (const char *option : {"--record", "--trace", "--audio"})
        for (const char *name : {"hard", "soft"}) {
            const sim_result r = run_sim("", {"--script", dir + "/s.txt", option, dir + "/" + name});
            EXPECT_EQ(r.status, 2) << option << " " << name;
            EXPECT_NE(r.err.find("--script and " + std::string(option) + " name the same file"), std::string::npos)
                << r.err;
            EXPECT_EQ(read_file(dir + "/s.txt"), script);
        }
}

// A recording that cannot be written from its first line is said once.
TEST(sim_writes_a_recording, that_fails_at_once_in_one_line)
{
    small_disk disk;
    const std::string device = disk.full("out");
    const sim_result r = run_sim("", {"--until", "1s", "--record", device});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tavlo-sim: cannot write the recording " + device + ": No space left on device\n");
}

} // namespace
