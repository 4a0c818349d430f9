// The disc tool's DOL reader: what it takes from a header, and every way a
// header can keep the program from loading by one disc read per section.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"
#include "dol.h"
#include "dol_fixture.h"

namespace {

using dol_fixture::make;
using testing::HasSubstr;

// The fixture fills slots 0 and 7 of 18; the empty slots must not appear as sections, hence the
// count of two. The zero-filled area starts at 0x80003360, clear of the data, which ends at
// 0x80003344.
TEST(DolReader, TakesTheSectionsEntryAndZeroFilledArea)
{
    const std::vector<uint8_t> file = dol_fixture::program();
    disc::dol_image image;
    ASSERT_EQ(disc::read_dol(file.data(), file.size(), image), "");
    ASSERT_EQ(image.sections.size(), 2u);
    EXPECT_EQ(image.sections[0].file_offset, 0x100u);
    EXPECT_EQ(image.sections[0].address, 0x80003100u);
    EXPECT_EQ(image.sections[0].size, 0x200u);
    EXPECT_TRUE(image.sections[0].text);
    EXPECT_EQ(image.sections[1].address, 0x80003300u);
    EXPECT_FALSE(image.sections[1].text);
    EXPECT_EQ(image.entry, 0x80003100u);
    EXPECT_EQ(image.bss_address, 0x80003360u);
    EXPECT_EQ(image.bss_size, 0x100u);
    EXPECT_EQ(image.file_size, 0x344u);
}

// One header that must be refused: what is wrong with it, the file itself and a piece of the
// expected message.
struct bad_header {
    const char *what;
    std::vector<uint8_t> file;
    const char *says;
};

// Each header aims at one rule, with numbers close to the limit where there is one, so a new rule
// in the reader should get its own entry here.
std::vector<bad_header> bad_headers()
{
    const uint32_t entry = 0x80003100;
    // Some of the sums: 0x100 + 0x200 needs 0x300 bytes and the file has 0x2FF. 0xFFFFFF00 + 0x200
    // is 0x100 in 32 bits, which would pass for an end inside the file unless the sum is made
    // wider. The first overlapping section ends at 0x80003200, past the second's start at
    // 0x800031E0. An entry of 0x80003200 is the first address after the text, so the end is
    // exclusive.
    return {
        {"shorter than the header", std::vector<uint8_t>(0xFF, 0), "shorter than a DOL header"},
        {"no sections", make({}, entry, 0x100), "no sections"},
        {"section past the file's end", make({{0, 0x100, 0x80003100, 0x200}}, entry, 0x2FF), "not inside the file"},
        {"section inside the header", make({{0, 0x80, 0x80003100, 0x100}}, entry, 0x200), "not inside the file"},
        {"offset and size wrap around", make({{0, 0xFFFFFF00, 0x80003100, 0x200}}, entry, 0x300),
         "not inside the file"},
        {"section below the program area", make({{0, 0x100, 0x80003000, 0x100}}, 0x80003000, 0x200),
         "not in main memory"},
        {"section past the end of memory", make({{0, 0x100, 0x817FFF00, 0x200}}, 0x817FFF00, 0x300),
         "not in main memory"},
        {"section outside the cached view", make({{0, 0x100, 0x00003100, 0x100}}, 0x00003100, 0x200),
         "not in main memory"},
        {"section not on 32 bytes", make({{0, 0x100, 0x80003104, 0x100}}, 0x80003104, 0x200), "32-byte boundary"},
        {"file offset not on 4 bytes", make({{0, 0x102, 0x80003100, 0x100}}, entry, 0x202), "4-byte boundary"},
        {"sections overlap", make({{0, 0x100, 0x80003100, 0x100}, {7, 0x200, 0x800031E0, 0x40}}, entry, 0x240),
         "overlaps"},
        {"entry in a data section", make({{0, 0x100, 0x80003100, 0x100}, {7, 0x200, 0x80004000, 0x40}}, 0x80004000,
                                         0x240),
         "in no text section"},
        {"entry past the text", make({{0, 0x100, 0x80003100, 0x100}}, 0x80003200, 0x200), "in no text section"},
        {"zero-filled area past memory", make({{0, 0x100, 0x80003100, 0x100}}, entry, 0x200, 0x81700000, 0x200000),
         "zero-filled area"},
    };
}

class DolReaderRefuses : public testing::TestWithParam<bad_header> {};

TEST_P(DolReaderRefuses, WithAReasonAndLeavesTheImageAlone)
{
    const bad_header &c = GetParam();
    disc::dol_image image;
    // A marker no case's header contains as its entry: if the reader stored fields before it had
    // checked them all, this value would be lost.
    image.entry = 0x1234;
    EXPECT_THAT(disc::read_dol(c.file.data(), c.file.size(), image), HasSubstr(c.says));
    EXPECT_EQ(image.entry, 0x1234u);
    // No sections either, so a caller can't take half a program for a whole one.
    EXPECT_TRUE(image.sections.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DolReaderRefuses, testing::ValuesIn(bad_headers()), named_by_what());

// Slots 6 and 17 are the ends of the two groups. The words of slot 17 are at 0x44, 0x8C and 0xD4,
// the last of each table, so a loop that stops one short would miss it.
TEST(DolReader, EverySlotIsReadTextFirst)
{
    // The last text slot and the last data slot, the data one lower in memory.
    const std::vector<uint8_t> file =
        make({{6, 0x100, 0x80010000, 0x20}, {17, 0x120, 0x80004000, 0x20}}, 0x80010000, 0x140);
    disc::dol_image image;
    ASSERT_EQ(disc::read_dol(file.data(), file.size(), image), "");
    ASSERT_EQ(image.sections.size(), 2u);
    // The order is that of the slots, not of the addresses: text at 0x80010000 comes before data
    // at 0x80004000.
    EXPECT_TRUE(image.sections[0].text);
    EXPECT_EQ(image.sections[0].address, 0x80010000u);
    EXPECT_FALSE(image.sections[1].text);
    EXPECT_EQ(image.sections[1].address, 0x80004000u);
}

} // namespace
