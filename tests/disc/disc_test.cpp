// The disc image's layout: header, apploader, program, file table, banner.
#include "big_endian.h"
#include "disc.h"
#include "dol_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using big_endian::be32;
using testing::HasSubstr;

// The codes, name and date appear in the headers as text; the final 1 is the word expected at
// 0x458.
const disc::identity id{"GTVE", "TD", "tavlo", "2026/12/21", 1};

// 100 is not a multiple of 32 and 0xAB is not zero, so the padding after the code can be told from
// the code.
std::vector<uint8_t> apploader() { return std::vector<uint8_t>(100, 0xAB); }
// The right size but no magic: make_disc copies the banner as it is.
std::vector<uint8_t> banner() { return std::vector<uint8_t>(0x1960, 0x5A); }

// An image with readers for its fields. word() throws when its offset is past the end, but text()
// does no check, so the image must be known to be long enough.
struct made {
    std::vector<uint8_t> image;
    uint32_t word(size_t at) const { return be32(&image.at(at)); }
    std::string text(size_t at, size_t n) const { return std::string(image.begin() + at, image.begin() + at + n); }
};

made make(const std::vector<uint8_t> &dol)
{
    made m;
    // If this fails the image may be empty; the tests' later size checks or word() then stop them.
    EXPECT_EQ(disc::make_disc(id, dol, apploader(), banner(), m.image), "");
    return m;
}

TEST(DiscImage, HeaderNamesTheGameAndPointsAtProgramAndFileTable)
{
    const std::vector<uint8_t> dol = dol_fixture::program();
    const made m = make(dol);
    // Comes first because the lines below index the image directly. 0x2460 is where the
    // apploader's header ends and its code begins.
    ASSERT_GE(m.image.size(), 0x2460u);
    EXPECT_EQ(m.text(0, 6), "GTVETD");
    EXPECT_EQ(m.image[6], 0);  // disc number
    EXPECT_EQ(m.image[7], 0);  // version
    EXPECT_EQ(m.word(0x1C), 0xC2339F3Du);
    EXPECT_STREQ(reinterpret_cast<const char *>(&m.image[0x20]), "tavlo");
    // The second part: 24 MiB of memory, an American disc.
    EXPECT_EQ(m.word(0x444), 0x01800000u);
    EXPECT_EQ(m.word(0x458), 1u);
    EXPECT_EQ(m.image.size() % 2048, 0u);

    const uint32_t dol_at = m.word(0x420);
    EXPECT_EQ(dol_at % 32, 0u);
    // Must stop the test on failure, as std::equal would otherwise read past the image.
    ASSERT_LE(dol_at + dol.size(), m.image.size());
    EXPECT_TRUE(std::equal(dol.begin(), dol.end(), m.image.begin() + dol_at));
    // Reads of whole 32-byte blocks stay inside the image.
    EXPECT_LE(dol_at + (dol.size() + 31) / 32 * 32, m.image.size());
}

TEST(DiscImage, ApploaderHeaderAndCode)
{
    const made m = make(dol_fixture::program());
    EXPECT_EQ(m.text(0x2440, 10), "2026/12/21");
    EXPECT_EQ(m.word(0x2450), 0x81200000u); // entry: the code's first word
    EXPECT_EQ(m.word(0x2454), 128u);        // 100 bytes, in whole 32-byte blocks
    EXPECT_EQ(m.word(0x2458), 32u);         // the trailer: the check block
    EXPECT_EQ(m.image[0x2460], 0xAB);
    EXPECT_EQ(m.image[0x2460 + 99], 0xAB);
    EXPECT_EQ(m.image[0x2460 + 100], 0);
    // The check block after the code: its magic, then the checksums.
    EXPECT_EQ(m.text(0x2460 + 128, 4), "TVK1");
    // The block also records the program's exact length, without the padding.
    EXPECT_EQ(m.word(0x2460 + 128 + 0x14), dol_fixture::program().size());
    EXPECT_LE(0x2460u + 128 + 32, m.word(0x420)) << "the program comes after the apploader and the check block";
}

TEST(DiscImage, FileTableHoldsTheBannerFile)
{
    const std::vector<uint8_t> dol = dol_fixture::program();
    const made m = make(dol);
    const uint32_t fst_at = m.word(0x424), fst_size = m.word(0x428);
    EXPECT_EQ(m.word(0x42C), fst_size);
    EXPECT_GE(fst_at, m.word(0x420) + dol.size());
    // The root: a directory whose entries end before entry 2.
    EXPECT_EQ(m.image[fst_at], 1);
    EXPECT_EQ(m.word(fst_at + 8), 2u);
    const uint32_t entries = m.word(fst_at + 8);
    // Two entries of 12 bytes, then the names: sizeof counts the terminating zero, so 24 + 12 = 36
    // bytes.
    ASSERT_EQ(fst_size, entries * 12 + sizeof "opening.bnr");
    // Entry 1: a file named opening.bnr.
    const size_t entry = fst_at + 12;
    EXPECT_EQ(m.image[entry], 0);
    // The first byte of an entry is its type, so the mask keeps the other 24 bits. They count from
    // the start of the names, which follow the last entry.
    const uint32_t name_at = m.word(entry) & 0xFFFFFF;
    EXPECT_STREQ(reinterpret_cast<const char *>(&m.image[fst_at + entries * 12 + name_at]), "opening.bnr");
    const uint32_t file_at = m.word(entry + 4), file_size = m.word(entry + 8);
    EXPECT_EQ(file_size, 0x1960u);
    EXPECT_EQ(file_at % 32, 0u);
    // The banner must not lie over the table that describes it.
    EXPECT_GE(file_at, fst_at + fst_size);
    ASSERT_LE(file_at + file_size, m.image.size());
    EXPECT_EQ(std::vector<uint8_t>(m.image.begin() + file_at, m.image.begin() + file_at + file_size), banner());
}

TEST(DiscImage, RefusesBadInputsWithAReason)
{
    std::vector<uint8_t> image;
    const std::vector<uint8_t> dol = dol_fixture::program();
    // Each case spoils one input and keeps the rest good. The apploader's memory starts at
    // 0x81200000: a section of 0x21 bytes at 0x811FFFE0 ends at 0x81200001, so reaching in by a
    // single byte is enough to be refused.
    struct {
        const char *what;
        disc::identity id;
        std::vector<uint8_t> dol, apploader;
        const char *says;
    } cases[] = {
        {"game code of 3", {"GTV", "TD", "tavlo", "2026/12/21", 1}, dol, apploader(), "game code"},
        {"maker code of 3", {"GTVE", "TDX", "tavlo", "2026/12/21", 1}, dol, apploader(), "maker code"},
        {"no name", {"GTVE", "TD", "", "2026/12/21", 1}, dol, apploader(), "name"},
        {"no apploader", id, dol, {}, "apploader"},
        {"bad program", id, std::vector<uint8_t>(10, 0), apploader(), "the program: shorter than a DOL header"},
        {"program over the apploader",
         id,
         dol_fixture::make({{0, 0x100, 0x81200000, 0x100}}, 0x81200000, 0x200),
         apploader(),
         "apploader's memory"},
        {"program's last block over the apploader",
         id,
         dol_fixture::make({{0, 0x100, 0x811FFFE0, 0x21}}, 0x811FFFE0, 0x121),
         apploader(),
         "apploader's memory"},
    };
    for (const auto &c : cases) {
        EXPECT_THAT(disc::make_disc(c.id, c.dol, c.apploader, banner(), image), HasSubstr(c.says)) << c.what;
        // A refusal must not leave a partly built image behind.
        EXPECT_TRUE(image.empty()) << c.what;
    }
}

} // namespace
