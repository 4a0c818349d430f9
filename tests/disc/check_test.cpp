// discimage --check: a whole image passes; each part changed or cut short
// is named.
#include "big_endian.h"
#include "crc32.h"
#include "disc.h"
#include "disc_layout.h"
#include "dol_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using big_endian::be32;
using testing::StartsWith;

// Builds the image that the tests below start from. The EXPECT_EQ inside does not stop the
// function, so a failed make_disc is reported here and the tests still go on with whatever image
// holds.
std::vector<uint8_t> whole_image()
{
    // The filler bytes are arbitrary; the first four are then overwritten with the magic, and the
    // length 4 leaves out the string's terminating zero.
    std::vector<uint8_t> banner(0x1960, 0x5A);
    std::memcpy(banner.data(), "BNR1", 4);
    std::vector<uint8_t> apploader(100, 0xAB), image;
    EXPECT_EQ(disc::make_disc({"GTVE", "TD", "tavlo", "2026/12/21", 1}, dol_fixture::program(), apploader, banner,
                              image),
              "");
    return image;
}

// at() checks the word's first byte only, so callers pass an offset with four bytes left in the
// image.
uint32_t word(const std::vector<uint8_t> &b, size_t at) { return be32(&b.at(at)); }
void set_word(std::vector<uint8_t> &b, size_t at, uint32_t v) { big_endian::put32(b, at, v); }

// After a change to the program's header: its checksum in the check block
// made to match, as a disc written from a bad program would have it.
void reseal_dol_header(std::vector<uint8_t> &b)
{
    // The word at 0x2454 is the apploader's size; its code starts at 0x2460 and the check block
    // follows directly, so check moves with that size.
    const size_t code = word(b, 0x2454), check = 0x2460 + code, dol = word(b, 0x420);
    // This has to be stored before the next checksum is computed, which reads the block it lies
    // in.
    set_word(b, check + 0x0C, crc32::update(0, &b[dol], 0x100));
    // The apploader's checksum covers the check block's words.
    set_word(b, check + 0x08, disc_layout::apploader_crc(&b[0x2460], code, &b[check]));
}

TEST(DiscCheck, AWholeImagePasses)
{
    const std::vector<uint8_t> image = whole_image();
    EXPECT_EQ(disc::check_disc(image.data(), image.size()), "");
}

TEST(DiscCheck, NamesThePartThatIsWrong)
{
    using change = std::function<void(std::vector<uint8_t> &)>;
    // The offsets are read once from the unchanged image, so a lambda that damages a header word
    // still aims at the right place. The file table's second 12-byte entry is the banner's: its
    // offset is at fst + 16, its size at fst + 20, and the names start at fst + 24.
    const std::vector<uint8_t> image = whole_image();
    const uint32_t dol = word(image, 0x420), fst = word(image, 0x424), banner = word(image, fst + 16);
    const struct {
        const char *what;
        change corrupt;
        const char *part;
    } cases[] = {
        {"cut inside the headers", [](auto &b) { b.resize(0x2000); }, "the disc header"},
        {"the magic word", [](auto &b) { b[0x1C] ^= 1; }, "the disc header"},
        {"a letter of the name", [](auto &b) { b[0x21] ^= 1; }, "the disc header"},
        {"where the program is", [](auto &b) { set_word(b, 0x420, word(b, 0x420) + 0x100); }, "the disc header"},
        {"the apploader's entry", [](auto &b) { set_word(b, 0x2450, 0x81200020); }, "the apploader"},
        {"the apploader's size, smaller", [](auto &b) { set_word(b, 0x2454, word(b, 0x2454) - 32); }, "the apploader"},
        {"the apploader's size, larger", [](auto &b) { set_word(b, 0x2454, word(b, 0x2454) + 32); }, "the apploader"},
        {"the apploader's size, past the end", [](auto &b) { set_word(b, 0x2454, 0xFFFFFFE0); }, "the apploader"},
        {"the apploader's trailer", [](auto &b) { set_word(b, 0x2458, 0); }, "the apploader"},
        {"the apploader's first instruction", [](auto &b) { b[0x2460] ^= 0xFF; }, "the apploader"},
        {"a byte inside the apploader", [](auto &b) { b[0x2460 + 50] ^= 0x10; }, "the apploader"},
        {"a load address, still in memory", [&](auto &b) { set_word(b, dol + 0x48, 0x80004000); }, "the DOL header"},
        {"a section's size, past the file", [&](auto &b) { set_word(b, dol + 0x90, 0x10000); }, "the DOL header"},
        {"a section's size, inside the file", [&](auto &b) { set_word(b, dol + 0x90, 0x100); }, "the DOL header"},
        {"the entry point", [&](auto &b) { set_word(b, dol + 0xE0, 0x80003104); }, "the DOL header"},
        {"a section over the apploader, its checksum resealed",
         [&](auto &b) {
             // Slot 7, the data section, has its address at 0x48 + 4 * 7 = 0x64. With the
             // checksums made to match, only a check of the address itself can refuse this image.
             set_word(b, dol + 0x64, 0x81200000);
             reseal_dol_header(b);
         },
         "the DOL header"},
        {"a section past the file, its checksum resealed",
         [&](auto &b) {
             // Slot 0 starts at file offset 0x100, so a size of 0x1000 ends it at 0x1100, beyond
             // the fixture's 0x344 bytes.
             set_word(b, dol + 0x90, 0x1000);
             reseal_dol_header(b);
         },
         "the DOL header"},
        {"the program's first instruction", [&](auto &b) { b[dol + 0x100] ^= 0xFF; }, "the DOL's contents"},
        {"a byte in the middle of the code", [&](auto &b) { b[dol + 0x100 + 0x100] ^= 0x01; }, "the DOL's contents"},
        {"a byte of data", [&](auto &b) { b[dol + 0x300 + 0x20] ^= 0x80; }, "the DOL's contents"},
        {"the file table's root", [&](auto &b) { b[fst + 11] ^= 3; }, "the file table"},
        {"the banner file's offset", [&](auto &b) { set_word(b, fst + 16, banner + 0x100000); }, "the file table"},
        {"the banner file's name", [&](auto &b) { b[fst + 24] ^= 0x20; }, "the file table"},
        {"the banner's magic", [&](auto &b) { b[banner + 3] ^= 3; }, "the banner"},
        {"a pixel of the banner", [&](auto &b) { b[banner + 0x100] ^= 0x40; }, "the banner"},
        {"cut inside the banner", [&](auto &b) { b.resize(banner + 0x100); }, "the file table"},
    };
    // Each case damages its own fresh copy. The colon added to the part's name makes the match
    // exact up to there. The last case expects the file table to be named, not the banner: the
    // table's entry then reaches past the image's end.
    for (const auto &c : cases) {
        std::vector<uint8_t> changed = image;
        c.corrupt(changed);
        EXPECT_THAT(disc::check_disc(changed.data(), changed.size()), StartsWith(std::string(c.part) + ":"))
            << c.what;
    }
}

// Every single bit flip in the header blocks, the apploader's header, its
// code and the check block, in every 61st byte of the program, and in the
// file table and the banner is found.
TEST(DiscCheck, FindsEverySingleFlipOfTheSweep)
{
    const std::vector<uint8_t> image = whole_image();
    // The check block is the 32 bytes after the apploader's code, and the program's size is its
    // word at 0x14.
    const size_t check_end = 0x2460 + word(image, 0x2454) + 32;
    const uint32_t dol = word(image, 0x420), dol_size = word(image, check_end - 32 + 0x14);
    const uint32_t fst = word(image, 0x424), fst_size = word(image, 0x428);
    const uint32_t banner = word(image, fst + 16), banner_size = word(image, fst + 20);
    std::vector<size_t> sweep;
    for (size_t at = 0; at < check_end; at++)
        sweep.push_back(at);
    // 61 is odd, so the bit chosen by at % 8 moves on by 5 each step and eight samples in a row
    // try all eight bit positions.
    for (size_t at = dol; at < dol + dol_size; at += 61)
        sweep.push_back(at);
    for (size_t at = fst; at < fst + fst_size; at++)
        sweep.push_back(at);
    for (size_t at = banner; at < banner + banner_size; at++)
        sweep.push_back(at);
    // One copy serves the whole sweep, which relies on each flip being undone before the next.
    std::vector<uint8_t> changed = image;
    size_t missed = 0;
    for (const size_t at : sweep) {
        // Each swept byte gets one flip, its bit taken from the offset: 0x2454 % 8 is 4, so the
        // mask there is 0x10.
        const uint8_t bit = static_cast<uint8_t>(1u << (at % 8));
        changed[at] ^= bit;
        if (disc::check_disc(changed.data(), changed.size()).empty()) {
            // Only the first ten misses are printed, but the count goes on for the total below.
            if (missed++ < 10)
                ADD_FAILURE() << "a flip at 0x" << std::hex << at << " is not found";
        }
        // The same XOR restores the byte, whatever the check returned.
        changed[at] ^= bit;
    }
    EXPECT_EQ(missed, 0u) << "of " << sweep.size();
}

} // namespace
