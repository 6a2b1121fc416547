// Clip input checks: lengths in frames and seconds, and repairs of bad sample data.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"

namespace platform {
namespace {

// A frame is one sample for each channel, so expectedFrames is the sample count divided by the
// channels, with any incomplete frame left out.
struct ClipCase {
    const char* name;
    std::vector<float> samples;
    int channels;
    int frequency;
    int expectedFrames;
    float expectedLength;
    int warnings;
    int errors;
};

TEST(AudioClipTest, LengthsAndRepairs) {
    // In the second row 22050 * 2 samples on two channels make 22050 frames, which last 1.0 second
    // at a rate of 22050. Three samples in stereo make one whole frame and a leftover, which costs
    // a warning. An unusable channel count or rate is an error and leaves the clip empty.
    const ClipCase cases[] = {
        {"mono second", std::vector<float>(44100, 0.1f), 1, 44100, 44100, 1.0f, 0, 0},
        {"stereo half second", std::vector<float>(22050 * 2, 0.1f), 2, 22050, 22050, 1.0f, 0, 0},
        {"half a stereo frame dropped", {0.1f, 0.2f, 0.3f}, 2, 44100, 1, 1.0f / 44100, 1, 0},
        {"three channels refused", {0.1f, 0.2f, 0.3f}, 3, 44100, 0, 0.0f, 0, 1},
        {"no rate refused", {0.1f}, 1, 0, 0, 0.0f, 0, 1},
    };
    for (const ClipCase& c : cases) {
        // The capture is made anew for each row and before the clip, so it counts just the
        // messages of that constructor.
        LogCapture log;
        const AudioClip clip(c.name, c.samples, c.channels, c.frequency);
        EXPECT_EQ(clip.samples(), c.expectedFrames) << c.name;
        EXPECT_FLOAT_EQ(clip.length(), c.expectedLength) << c.name;
        EXPECT_EQ(clip.empty(), c.expectedFrames == 0) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.name;
    }
}

// One step of the 16-bit samples a clip keeps.
constexpr float STEP = 1.0f / AudioClip::PCM_FULL_SCALE;

TEST(AudioClipTest, SamplesThatAreNotNumbersAreSilencedAndOverloadsClipped) {
    LogCapture log;
    // Infinity counts as not a number and becomes 0 instead of being clipped to 1, so the two
    // warnings report two samples each: NaN with infinity, and 1.5 with -2.0.
    const AudioClip clip("bad", {0.5f, std::nanf(""), INFINITY, 1.5f, -2.0f}, 1);
    // Ordinary values may move by up to one step when stored in 16 bits, while 0, 1 and -1 below
    // are expected back exactly.
    EXPECT_NEAR(clip.Sample(0), 0.5f, STEP);
    EXPECT_EQ(clip.Sample(1), 0.0f);
    EXPECT_EQ(clip.Sample(2), 0.0f);
    EXPECT_EQ(clip.Sample(3), 1.0f);
    EXPECT_EQ(clip.Sample(4), -1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2 samples were not numbers"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2 samples were beyond full scale"));
}

// The arguments are frame, then channel, over interleaved samples: Sample(1, 0) is the third
// value, 0.2. With two frames and two channels, index 2 is already outside in either direction,
// and a negative frame is too.
TEST(AudioClipTest, SampleReadsEachChannelAndZeroOutside) {
    const AudioClip clip("lr", {0.1f, -0.1f, 0.2f, -0.2f}, 2);
    EXPECT_NEAR(clip.Sample(1, 0), 0.2f, STEP);
    EXPECT_NEAR(clip.Sample(1, 1), -0.2f, STEP);
    EXPECT_EQ(clip.Sample(2, 0), 0.0f);
    EXPECT_EQ(clip.Sample(0, 2), 0.0f);
    EXPECT_EQ(clip.Sample(-1, 0), 0.0f);
}

} // namespace
} // namespace platform
