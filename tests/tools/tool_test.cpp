// fontconv and elf2dol refuse bad input with a message and a non-zero
// status, and never leave a partly written output.
#include <gtest/gtest.h>
#include <dirent.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>

#include "case_name.h"
#include "tool_run.h"

namespace {

// mkdtemp writes the finished name into the string's own buffer, so the string must be writable
// and is returned after the call. ADD_FAILURE records a failure without stopping, so the caller
// still gets a path.
std::string fresh_dir()
{
    std::string templ = testing::TempDir() + "tavlo-tools-XXXXXX";
    if (!mkdtemp(templ.data()))
        ADD_FAILURE() << "cannot make " << templ;
    return templ;
}

// Gives the names sorted, because readdir promises no order and the tests compare whole lists.
// Names that start with a dot are left out, "." and ".." among them, and a folder that cannot be
// opened gives an empty list.
std::vector<std::string> files_in(const std::string &dir)
{
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (const dirent *e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The error text goes into the folder under test, so err.txt appears in each list of expected
// files. A second run in the same folder overwrites it.
run_result run(const std::string &dir, const std::string &command) { return run_tool(command, dir + "/err.txt"); }

// One input that a tool must refuse, with the part of its message that has to appear.
struct bad_input {
    std::string what;
    const char *tool;
    std::string input;   // the input file's bytes; "@path" names an existing file
    std::string message; // must appear on stderr
};

class refuses : public testing::TestWithParam<bad_input> {};

TEST_P(refuses, with_a_message_and_leaves_the_old_output_alone)
{
    const bad_input k = GetParam();
    const std::string dir = fresh_dir();
    std::string input = dir + "/input";
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // "@". Input bytes that really begin with "@" can therefore not be given as a case.
    if (k.input.rfind("@", 0) == 0)
        input = k.input.substr(1);
    else
        write_file(input, k.input);
    // An earlier output is put in place first, so the test can tell an untouched file from one
    // that was emptied or half written.
    write_file(dir + "/output", "old");
    const run_result r = run(dir, std::string(k.tool) + " " + input + " " + dir + "/output");
    EXPECT_EQ(r.status, 1) << k.what;
    EXPECT_NE(r.err.find(k.message), std::string::npos) << k.what << ": " << r.err;
    EXPECT_EQ(read_file(dir + "/output"), "old") << k.what;
    // An "@path" case writes no input into the folder, so its list is one name shorter. Both lists
    // are in sorted order to match files_in.
    const std::vector<std::string> expected = k.input.rfind("@", 0) == 0
                                                  ? std::vector<std::string>{"err.txt", "output"}
                                                  : std::vector<std::string>{"err.txt", "input", "output"};
    EXPECT_EQ(files_in(dir), expected) << k.what << ": no temporary file is left";
}

// The leading "@" makes the test pass the stored file's own path to the tool instead of writing a
// copy.
std::string fuzz_input(const std::string &name) { return "@" FUZZ_INPUTS "/" + name; }

// Takes the first half of the real font, so the start is valid and the data breaks off in the
// middle. It is called while the list of cases is built, before a test body runs.
std::string gzip_cut_short()
{
    const std::string font = read_file(CONSOLE_FONT);
    return font.substr(0, font.size() / 2);
}

// The 8x8 case gives its header's length, 4, explicitly: its third byte is zero, and a string made
// from the literal alone would stop after two bytes.
INSTANTIATE_TEST_SUITE_P(
    cases, refuses,
    testing::Values(bad_input{"fontconv: a missing file", FONTCONV, "@/nonexistent/font.psf", "cannot open /nonexistent/font.psf"},
                    bad_input{"fontconv: a folder", FONTCONV, "@/", "cannot read /"},
                    bad_input{"fontconv: not a font", FONTCONV, "hello", "not a PC screen font"},
                    bad_input{"fontconv: a gzipped font cut short", FONTCONV, gzip_cut_short(), "cannot read"},
                    bad_input{"fontconv: glyphs beyond the file", FONTCONV, fuzz_input("regressions/psf_font/glyph_count_past_the_file"),
                              "font file is truncated"},
                    bad_input{"fontconv: an 8x8 font", FONTCONV, std::string("\x36\x04\x00\x08", 4) + std::string(2048, 'x'),
                              "the console needs an 8x16 font"},
                    bad_input{"elf2dol: a missing file", ELF2DOL, "@/nonexistent/p.elf", "cannot read /nonexistent/p.elf"},
                    bad_input{"elf2dol: a folder", ELF2DOL, "@/", "cannot read /"},
                    bad_input{"elf2dol: not an ELF file", ELF2DOL, "hello", "not an ELF file"},
                    bad_input{"elf2dol: program headers beyond the file", ELF2DOL,
                              fuzz_input("regressions/elf/program_headers_past_the_end"), "program headers beyond the end of the file"},
                    bad_input{"elf2dol: a segment past the address space", ELF2DOL,
                              fuzz_input("regressions/elf/segment_past_the_address_space"), "beyond the end of the address space"}),
    named_by_what());

TEST(writes, the_whole_output_and_no_temporary_file)
{
    const std::string dir = fresh_dir();
    run_result r = run(dir, std::string(FONTCONV) + " " CONSOLE_FONT " " + dir + "/font.h");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read_file(dir + "/font.h").find("console_font[256][16]"), std::string::npos);
    // The second run uses the same folder, so the list at the end covers what both tools left
    // there.
    r = run(dir, std::string(ELF2DOL) + " " FUZZ_INPUTS "/seeds/elf/two_segments " + dir + "/p.dol");
    EXPECT_EQ(r.status, 0) << r.err;
    // The three parts add up to 352 bytes. The u makes the sum unsigned, like the size it is
    // compared with.
    EXPECT_EQ(read_file(dir + "/p.dol").size(), 256u + 64 + 32);
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"err.txt", "font.h", "p.dol"}));
}

TEST(writes, nothing_into_a_missing_folder)
{
    const std::string dir = fresh_dir();
    // The folder "none" is not created, so the tool cannot make a file there, neither the output
    // nor a temporary one beside it. The message must name the output path as it was given.
    const run_result r = run(dir, std::string(ELF2DOL) + " " FUZZ_INPUTS "/seeds/elf/two_segments " + dir + "/none/p.dol");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write " + dir + "/none/p.dol"), std::string::npos) << r.err;
}

} // namespace
