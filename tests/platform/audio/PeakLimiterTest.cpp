// The master bus limiter on known signals: quiet ones untouched, loud ones held at the ceiling without
// latency, the gain recovering after a burst, both sides turned down together, bad samples silenced.
#include "platform/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr int RATE = 44100;

// Interleaved stereo frames of a sine of `amplitude` on the left and `right` × it on the right.
std::vector<float> Sine(float amplitude, int frames, float right = 1.0f, float hz = 440.0f) {
    std::vector<float> out(static_cast<std::size_t>(2 * frames));
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / RATE);
        out[2 * static_cast<std::size_t>(i)] = v;
        out[2 * static_cast<std::size_t>(i) + 1] = v * right;
    }
    return out;
}

float Peak(const std::vector<float>& s, std::size_t from = 0) {
    float p = 0.0f;
    for (std::size_t i = from; i < s.size(); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

struct LevelCase {
    const char* name;
    float amplitude;
    // Whether the output must equal the input sample for sample.
    bool untouched;
};

TEST(PeakLimiterTest, QuietSoundPassesAndLoudSoundStopsAtTheCeiling) {
    const LevelCase cases[] = {
        {"silence", 0.0f, true},
        {"quiet", 0.3f, true},
        {"just under the ceiling", PeakLimiter::DEFAULT_CEILING * 0.99f, true},
        {"at full scale", 1.0f, false},
        {"four voices summed far past full scale", 3.0f, false},
    };
    for (const LevelCase& c : cases) {
        PeakLimiter limiter(RATE);
        const std::vector<float> in = Sine(c.amplitude, RATE / 4);
        std::vector<float> out = in;
        limiter.Process(out.data(), RATE / 4);
        if (c.untouched) {
            EXPECT_EQ(out, in) << c.name;
            continue;
        }
        EXPECT_LE(Peak(out), limiter.ceiling() + 1e-6f) << c.name;
        // Turned down, not flattened: the louder half of the second half still reaches near the ceiling.
        EXPECT_GT(Peak(out, out.size() / 2), 0.9f * limiter.ceiling()) << c.name;
    }
}

TEST(PeakLimiterTest, AfterABurstTheGainComesBackToUnity) {
    PeakLimiter limiter(RATE);
    std::vector<float> burst = Sine(2.0f, RATE / 10);
    limiter.Process(burst.data(), RATE / 10);
    EXPECT_LT(limiter.gain(), 0.5f);
    // Three seconds of quiet sound: twelve release times later the gain is exactly one again.
    std::vector<float> quiet = Sine(0.2f, 3 * RATE);
    const std::vector<float> in = quiet;
    limiter.Process(quiet.data(), 3 * RATE);
    EXPECT_EQ(limiter.gain(), 1.0f);
    const std::size_t tail = quiet.size() - 200;
    for (std::size_t i = tail; i < quiet.size(); ++i)
        EXPECT_EQ(quiet[i], in[i]) << i;
}

TEST(PeakLimiterTest, BothSidesAreTurnedDownTogetherSoTheImageStaysPut) {
    PeakLimiter limiter(RATE);
    // Loud on the left, a quarter of it on the right.
    std::vector<float> s = Sine(2.0f, RATE / 10, 0.25f);
    limiter.Process(s.data(), RATE / 10);
    for (std::size_t i = 0; i < s.size(); i += 2)
        if (std::fabs(s[i]) > 0.05f) {
            EXPECT_NEAR(s[i + 1] / s[i], 0.25f, 1e-4f) << i;
        }
}

TEST(PeakLimiterTest, SamplesThatAreNotNumbersBecomeSilenceAndLeaveTheGainAlone) {
    PeakLimiter limiter(RATE);
    std::vector<float> s = {0.5f, std::nanf(""), INFINITY, -INFINITY, 0.25f, 0.25f};
    limiter.Process(s.data(), 3);
    EXPECT_EQ(s[0], 0.5f);
    EXPECT_EQ(s[1], 0.0f);
    EXPECT_EQ(s[2], 0.0f);
    EXPECT_EQ(s[3], 0.0f);
    EXPECT_EQ(s[4], 0.25f);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

} // namespace
} // namespace platform
