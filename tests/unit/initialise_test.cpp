// Start-up: the mode chosen from the console's format, the framebuffer and
// the console made for it.
#include "framebuffer_memory.h"
#include "game_module.h"
#include "console_clock.h"
#include "text_console.h"

#include <gtest/gtest.h>

namespace {

// A format as the console reports it, with the mode record and the number of rows that must follow
// from it.
struct mode_case {
    uint32_t reported;
    GXRModeObj *record;
    int rows;
};

class initialise_modes : public testing::TestWithParam<mode_case> {};

TEST_P(initialise_modes, choose_the_record_and_size_framebuffer_and_console)
{
    const mode_case k = GetParam();
    // The format has to be set before Initialise, which chooses the mode from it.
    console::config().tv_mode = k.reported;
    Initialise();

    EXPECT_EQ(game_module::rmode(), k.record);
    EXPECT_EQ(k.record->fbWidth, 640);
    EXPECT_EQ(k.record->xfbHeight, k.rows);
    // A pixel takes two bytes, so 480 rows need 614400 bytes and 528 rows need 675840.
    EXPECT_EQ(framebuffer_memory::size(), static_cast<size_t>(640 * 2 * k.rows));
    EXPECT_EQ(text_console::columns(), 80);
    // A text line is 16 rows high, which gives 30 lines on 480 rows and 33 on 528.
    EXPECT_EQ(text_console::lines(), k.rows / 16);

    // Drawing goes through the view 0x40000000 above the allocated block.
    uint32_t *block = framebuffer_memory::cached();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(game_module::xfb()), reinterpret_cast<uintptr_t>(block) + 0x40000000u);
    for (size_t w = 0; w < framebuffer_memory::size() / 4; w++)
        ASSERT_EQ(block[w], 0x00800080u) << "word " << w << " not cleared";
    // The last word of the picture, index 153599 for 480 rows, is written through the drawing view
    // and read back through the block. This shows that the two addresses reach the same memory up
    // to its end.
    game_module::xfb()[k.rows * 320 - 1] = 0x01020304u;
    EXPECT_EQ(block[k.rows * 320 - 1], 0x01020304u);
}

// Formats 1 and 2 have records of their own. 0 selects the NTSC record, and so do 3 and
// 0xFFFFFFFF, which shows that an unknown value falls back to NTSC and does not leave the mode
// unset.
INSTANTIATE_TEST_SUITE_P(reported_formats, initialise_modes,
                         testing::Values(mode_case{0, &TVNtsc480IntDf, 480}, mode_case{1, &TVPal528IntDf, 528},
                                         mode_case{2, &TVMpal480IntDf, 480}, mode_case{3, &TVNtsc480IntDf, 480},
                                         mode_case{0xFFFFFFFFu, &TVNtsc480IntDf, 480}),
                         [](const testing::TestParamInfo<mode_case> &p) { return "reports_" + std::to_string(p.param.reported); });

TEST(mode_records, carry_the_format_codes)
{
    // The library keeps the format above two bits of scan mode, so format 1 reads 1 << 2 = 4 and
    // format 2 reads 8 when the mode is interlaced, which is 0.
    EXPECT_EQ(TVNtsc480IntDf.viTVMode, 0u);
    EXPECT_EQ(TVPal528IntDf.viTVMode, 4u);
    EXPECT_EQ(TVMpal480IntDf.viTVMode, 8u);
}

TEST(reset_callback, sets_the_flag_to_2_and_pressing_again_keeps_it)
{
    // The flag is shared by the whole program and stays at 2 after this test. Calling the callback
    // twice rules out a version that counts or toggles.
    reset_cb();
    EXPECT_EQ(game_module::reset_flag(), 2);
    reset_cb();
    EXPECT_EQ(game_module::reset_flag(), 2);
}

} // namespace
