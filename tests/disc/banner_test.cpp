// The banner file: its pixel format, the order of its tiles and where its
// texts go.
#include "banner.h"
#include "big_endian.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using testing::HasSubstr;

// The texts are given in the order of their fields in the file, and every one of them fits. The
// refusal test changes one member of a copy, so a message there can come from that member alone.
const disc::banner_texts texts{"tavlo", "tavlo developers", "tavlo 1.0.0", "the tavlo developers",
                               "A colour-sequence memory game."};

// Fills a whole picture with one colour, four bytes a pixel: 96 * 32 * 4 = 12288 bytes.
std::vector<uint8_t> picture(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    std::vector<uint8_t> p;
    for (int k = 0; k < disc::banner_width * disc::banner_height; k++)
        p.insert(p.end(), {r, g, b, a});
    return p;
}

// Reads one big-endian pixel after the 0x20-byte header. The index counts pixels as the file
// stores them, tile by tile, not by x and y: index 21 is the bytes at 0x4A and 0x4B.
uint16_t pixel_word(const std::vector<uint8_t> &file, size_t index)
{
    return static_cast<uint16_t>(file[0x20 + 2 * index] << 8 | file[0x20 + 2 * index + 1]);
}

TEST(BannerPixels, OpaqueAsFiveBitsAChannelOthersWithThreeBitsOfAlpha)
{
    // Alpha 255 sets the top bit and leaves five bits a channel. Any lower alpha clears it and
    // leaves three bits of alpha and four a channel, so 254 already gives 0x700F. Alpha 128 shows
    // the rounding: 128 * 7 / 255 is 3.51, stored as 4.
    struct {
        uint8_t r, g, b, a;
        uint16_t word;
    } cases[] = {
        {255, 255, 255, 255, 0xFFFF}, {0, 0, 0, 255, 0x8000},       {255, 0, 0, 255, 0xFC00},
        {0, 255, 0, 255, 0x83E0},     {0, 0, 255, 255, 0x801F},     {0, 0, 0, 0, 0x0000},
        {255, 255, 255, 0, 0x0FFF},   {255, 0, 0, 128, 0x4F00},     {0, 0, 255, 254, 0x700F},
        {132, 132, 132, 255, 0xC210}, // 132 * 31 / 255 rounds to 16
    };
    for (const auto &c : cases)
        EXPECT_EQ(disc::rgb5a3(c.r, c.g, c.b, c.a), c.word) << int(c.r) << "," << int(c.g) << "," << int(c.b)
                                                             << " alpha " << int(c.a);
}

TEST(BannerFile, MagicTilesAndTexts)
{
    // Opaque black is 0x8000, not zero, so a pixel that was never written would show up.
    std::vector<uint8_t> rgba = picture(0, 0, 0, 255);
    // One white pixel at x 5, y 1: the second tile of the first tile row,
    // second row of that tile, second pixel of the row.
    const size_t at = (1 * disc::banner_width + 5) * 4;
    rgba[at] = rgba[at + 1] = rgba[at + 2] = 255;
    // And one at x 0, y 4: the first pixel of the second tile row (tile 24).
    const size_t below = (4 * disc::banner_width + 0) * 4;
    rgba[below] = rgba[below + 1] = rgba[below + 2] = 255;

    std::vector<uint8_t> file;
    ASSERT_EQ(disc::make_banner(rgba, texts, file), "");
    // 0x20 of header, 96 * 32 * 2 = 0x1800 of pixels and 0x140 of texts.
    ASSERT_EQ(file.size(), 0x1960u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "BNR1");
    for (size_t k = 4; k < 0x20; k++)
        EXPECT_EQ(file[k], 0) << k;
    for (size_t index = 0; index < 96 * 32; index++) {
        // A tile is 4 x 4 pixels, 16 words, and a tile row has 96 / 4 = 24 tiles. Plain row order
        // would put the first white pixel at 96 + 5 = 101, not 21.
        const bool white = index == 16 * 1 + 4 * 1 + 1 || index == 16 * 24;
        EXPECT_EQ(pixel_word(file, index), white ? 0xFFFF : 0x8000) << index;
    }
    const struct {
        size_t at, size;
        const char *text;
    } fields[] = {{0x1820, 0x20, "tavlo"},
                  {0x1840, 0x20, "tavlo developers"},
                  {0x1860, 0x40, "tavlo 1.0.0"},
                  {0x18A0, 0x40, "the tavlo developers"},
                  {0x18E0, 0x80, "A colour-sequence memory game."}};
    for (const auto &f : fields) {
        EXPECT_STREQ(reinterpret_cast<const char *>(&file[f.at]), f.text);
        // Starts at the terminating zero, so a text running on into the next field would fail.
        for (size_t k = f.at + std::strlen(f.text); k < f.at + f.size; k++)
            ASSERT_EQ(file[k], 0) << "field at " << f.at << " padded with zeros";
    }
}

TEST(BannerFile, RefusesWhatDoesNotFit)
{
    const std::vector<uint8_t> rgba = picture(10, 20, 30, 255);
    std::vector<uint8_t> file;
    // One pixel short.
    EXPECT_THAT(disc::make_banner(std::vector<uint8_t>(rgba.begin(), rgba.end() - 4), texts, file),
                HasSubstr("not 96 x 32"));

    disc::banner_texts t = texts;
    t.short_name = std::string(31, 'n');
    EXPECT_EQ(disc::make_banner(rgba, t, file), "") << "31 characters and the terminating zero fit";
    t.short_name = std::string(32, 'n');
    EXPECT_THAT(disc::make_banner(rgba, t, file), HasSubstr("short name is longer than 31"));

    t = texts;
    // The field has 0x80 bytes, so 128 characters leave no room for the terminating zero.
    t.description = std::string(128, 'd');
    EXPECT_THAT(disc::make_banner(rgba, t, file), HasSubstr("description is longer than 127"));

    t = texts;
    // Five bytes, far below the field's 0x40: the refusal is for the two bytes above ASCII, not
    // for the length.
    t.long_maker = "caf\xC3\xA9";
    EXPECT_THAT(disc::make_banner(rgba, t, file), HasSubstr("long maker has a character outside"));
}

} // namespace
