// The window's volume: its keys, its gain, its steps and where it is kept.
#include "key_map.h"
#include "settings_file.h"
#include "volume.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The result is a direction, -1 or 1, and 0 for a key that has nothing to do with volume. Plus and
// equals share a key on many layouts, so stepping up works with or without Shift.
TEST(Volume, KeysStepItDownAndUp)
{
    EXPECT_EQ(volume_step_for_key(SDLK_MINUS), -1);
    EXPECT_EQ(volume_step_for_key(SDLK_KP_MINUS), -1);
    EXPECT_EQ(volume_step_for_key(SDLK_EQUALS), 1);
    EXPECT_EQ(volume_step_for_key(SDLK_PLUS), 1);
    EXPECT_EQ(volume_step_for_key(SDLK_KP_PLUS), 1);
    EXPECT_EQ(volume_step_for_key(SDLK_m), 0);
}

TEST(Volume, GainIsTheVolumeSquaredAndFullLeavesTheSoundAlone)
{
    // The gain is 16.16 fixed point, 65536 being unity: 50 gives 65536 * 50 * 50 / 10000 = 16384,
    // and 10 gives 655.36, cut to 655. Above 100 it is held at unity.
    EXPECT_EQ(volume::gain_q16(100), 65536);
    EXPECT_EQ(volume::gain_q16(50), 16384);
    EXPECT_EQ(volume::gain_q16(10), 655);
    EXPECT_EQ(volume::gain_q16(0), 0);
    EXPECT_EQ(volume::gain_q16(150), 65536);

    volume::start(100);
    std::vector<int16_t> s = {16384, -16384, 1, 0, 32767, -32768};
    const std::vector<int16_t> same = s;
    volume::apply(s.data(), s.size());
    EXPECT_EQ(s, same);
    volume::start(50);
    volume::apply(s.data(), s.size());
    // A quarter of each sample, the fraction dropped: 32767 / 4 = 8191.75 becomes 8191, and 1
    // becomes 0.
    EXPECT_EQ(s, (std::vector<int16_t>{4096, -4096, 0, 0, 8191, -8192}));
    volume::start(0);
    volume::apply(s.data(), s.size());
    EXPECT_EQ(s, std::vector<int16_t>(6, 0));
}

// Gives each test a fresh, empty configuration directory, so no test reads the user's settings or
// another test's.
class VolumeKept : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the X's in place, so this has to be a writable array.
        char name[] = "/tmp/tavlo-volume-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        home_ = name;
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }
    std::string file() const { return home_ + "/tavlo/settings"; }
    std::string home_;
};

TEST_F(VolumeKept, StepsAreKeptAndClampedAndTheNextRunStartsThere)
{
    // A negative volume asks for the kept one; zero is a real volume, silence.
    volume::start(-1);
    EXPECT_EQ(volume::current(), 100) << "no file: full";
    volume::step(5);
    EXPECT_EQ(volume::current(), 100);
    for (int k = 0; k < 3; k++)
        volume::step(-5);
    EXPECT_EQ(volume::current(), 85);
    // Reading the file directly shows that the steps reached it, not just the volume in memory.
    settings_file::kept k;
    std::string problem;
    ASSERT_TRUE(settings_file::load(file(), k, problem)) << problem;
    EXPECT_EQ(k.volume, 85);
    // Thirty steps of 5 would take 150 from 85, so this runs well past the bottom.
    for (int n = 0; n < 30; n++)
        volume::step(-5);
    EXPECT_EQ(volume::current(), 0);

    volume::start(-1);
    EXPECT_EQ(volume::current(), 0) << "the next run starts where the last left it";
    // --volume is for one run: the kept volume stays.
    volume::start(60);
    EXPECT_EQ(volume::current(), 60);
    volume::start(-1);
    EXPECT_EQ(volume::current(), 0);
}

TEST_F(VolumeKept, ABadFileMeansFullVolumeForThisRunAndIsLeftAsItIs)
{
    std::string problem;
    settings_file::kept k;
    // Saving first creates the tavlo directory, which ofstream would not do.
    ASSERT_TRUE(settings_file::save(file(), k, problem)) << problem;
    const std::string bad = "# mine\nvolume=eleven\n";
    std::ofstream(file()) << bad;
    volume::start(-1);
    EXPECT_EQ(volume::current(), 100);
    EXPECT_FALSE(settings_file::load(file(), k, problem));
    volume::step(-5);
    EXPECT_EQ(volume::current(), 95) << "the step holds for this run";
    EXPECT_FALSE(volume::not_kept()) << "a file left alone on purpose is no failure";
    std::ifstream in(file());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad) << "the refused file is not written over";
    // Once the file is good again, the next run keeps its steps.
    ASSERT_TRUE(settings_file::save(file(), k, problem)) << problem;
    volume::start(-1);
    // 90 shows that the start above took the volume from the file: stepping on from the earlier 95
    // would give 85.
    volume::step(-10);
    ASSERT_TRUE(settings_file::load(file(), k, problem)) << problem;
    EXPECT_EQ(k.volume, 90);
}

} // namespace
