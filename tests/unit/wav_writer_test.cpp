// The WAV writer: its header counts every sample, and a sound that would
// outgrow what the header can count fails before the limit, leaving the
// old file whole and no temporary file.
#include "wav_writer.h"

#include "folder_names.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string read_all(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds the value from its highest byte down, so the bytes 0c 04 00 00 give 0x040c, which is
// 1036. The cast to uint8_t keeps a char of 0x80 or more from spreading its sign over the upper
// bits. The four bytes from at must lie inside b, as the index is not checked.
uint32_t le32(const std::string &b, size_t at)
{
    uint32_t v = 0;
    for (int k = 3; k >= 0; k--)
        v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(k)]);
    return v;
}

// Each test declares its folder before its writer, so the writer is destroyed first and the folder
// is emptied after it. rmdir removes only an empty folder, hence the unlinks before it.
struct folder {
    std::string dir;
    folder()
    {
        char name[] = "/tmp/tavlo-wav-XXXXXX";
        dir = mkdtemp(name);
    }
    ~folder()
    {
        for (const std::string &n : folder_names(dir))
            unlink((dir + "/" + n).c_str());
        rmdir(dir.c_str());
    }
};

TEST(wav_writer, fills_the_header_up_to_its_limit)
{
    folder f;
    const std::string path = f.dir + "/a.wav";
    wav_writer wav(1000);
    ASSERT_TRUE(wav.open(path.c_str(), 48000)) << wav.error();
    // The limit counts bytes and write counts 16-bit samples: 300 and 200 samples are 600 + 400 =
    // 1000 bytes.
    const std::vector<int16_t> frames(500, 7);
    ASSERT_TRUE(wav.write(frames.data(), 300));
    ASSERT_TRUE(wav.write(frames.data(), 200)) << "exactly the limit fits";
    ASSERT_TRUE(wav.close()) << wav.error();
    const std::string bytes = read_all(path);
    ASSERT_EQ(bytes.size(), 1044u);
    // The size at byte 4 leaves out the first 8 bytes of the file: 1044 - 8 = 1036.
    EXPECT_EQ(le32(bytes, 4), 1036u);
    EXPECT_EQ(le32(bytes, 40), 1000u);
}

TEST(wav_writer, refuses_to_pass_its_limit_and_keeps_the_old_file)
{
    folder f;
    const std::string path = f.dir + "/a.wav";
    std::ofstream(path) << "old";
    wav_writer wav(1000);
    ASSERT_TRUE(wav.open(path.c_str(), 48000)) << wav.error();
    const std::vector<int16_t> frames(501, 7);
    ASSERT_TRUE(wav.write(frames.data(), 400));
    // 800 bytes are in, and 202 more would make 1002.
    EXPECT_FALSE(wav.write(frames.data(), 101));
    EXPECT_EQ(wav.error(), "the sound is longer than a WAV file can hold (1000 bytes, 0 s)");
    // One sample would still fit after the 800 bytes, so this failure shows that a refusal lasts.
    EXPECT_FALSE(wav.write(frames.data(), 1)) << "nothing more is written";
    EXPECT_FALSE(wav.close());
    EXPECT_EQ(read_all(path), "old");
    EXPECT_EQ(folder_names(f.dir), std::vector<std::string>{"a.wav"}) << "no temporary file is left";
}

} // namespace
