// WAV output: the header a player expects, 16-bit samples with clamping, and a clear failure.
#include "platform/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/log/Log.h"
#include "tests/platform/storage/TempFolder.h"

namespace platform {
namespace {

// Writes WAV files to a temporary folder, reads them back whole and checks their bytes field by
// field. The three helpers build little-endian numbers from single bytes, so the checks do not
// depend on the byte order of the machine. Each byte passes through unsigned char first, because a
// plain char of 0x80 or more can be negative and would set the upper bits of the result. Offsets
// must lie inside the string.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

std::int16_t S16(const std::string& b, std::size_t at) {
    return static_cast<std::int16_t>(U16(b, at));
}

TEST(WavWriterTest, AStereoBufferBecomesA16BitWave) {
    storage_test::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    const float samples[] = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    // The count is in frames, not samples: 3 frames of 2 channels are 6 samples, or 12 bytes after
    // the 44-byte header.
    ASSERT_TRUE(WavWriter::Write(folder / "mix.wav", samples, 3, 2, 44100));
    const std::string b = storage_test::ReadText(folder / "mix.wav");
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out the 8 bytes up to and including itself: 56 - 8 = 48.
    EXPECT_EQ(U32(b, 4), 36u + 12u);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U16(b, 20), 1u);     // integer PCM
    EXPECT_EQ(U16(b, 22), 2u);     // channels
    EXPECT_EQ(U32(b, 24), 44100u); // frames per second
    EXPECT_EQ(U32(b, 28), 44100u * 4u);
    EXPECT_EQ(U16(b, 32), 4u);
    EXPECT_EQ(U16(b, 34), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(U32(b, 40), 12u);
    // Samples are clamped to -1..1 and scaled by 32767, so -3 ends at -32767 and not -32768. For
    // 0.5 the product is 16383.5, which rounds to 16384.
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(S16(b, 44 + 2 * static_cast<std::size_t>(i)), expected[i]) << i;
}

TEST(WavWriterTest, AClipIsWrittenAtItsOwnRate) {
    storage_test::TempFolder folder;
    const AudioClip clip("tap", std::vector<float>(100, 0.25f), 1, 22050);
    ASSERT_TRUE(WavWriter::Write(folder / "tap.wav", clip));
    const std::string b = storage_test::ReadText(folder / "tap.wav");
    EXPECT_EQ(U16(b, 22), 1u);
    EXPECT_EQ(U32(b, 24), 22050u);
    EXPECT_EQ(U32(b, 40), 200u);
}

TEST(WavWriterTest, FailuresAreLoggedAndReported) {
    LogCapture log;
    const float one[] = {0.0f};
    EXPECT_FALSE(WavWriter::Write("/nonexistent-folder/x.wav", one, 1, 1, 44100));
    EXPECT_FALSE(WavWriter::Write("/tmp/never.wav", AudioClip()));
    // One frame of three channels would mean reading three samples from an array of one, so the
    // channel count has to be refused before the samples are touched.
    EXPECT_FALSE(WavWriter::Write("/tmp/never.wav", one, 1, 3, 44100));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

} // namespace
} // namespace platform
