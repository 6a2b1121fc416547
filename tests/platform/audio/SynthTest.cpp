// The synth's building blocks: wave shapes and pitch, envelopes, glides, filters, loops and buffer helpers.
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Renders short stretches of sound into float buffers and judges them by measurement: upward zero
// crossings for pitch, peaks for level, and single frames where position matters. The oscillator
// tests build their buffers with Wave, and the pitch checks hand them to Cycles; the glide test
// feeds Cycles from Synth::Render instead. Envelopes and sweeps need no buffer and are evaluated
// at chosen times. The sample rate is shared, so a count over RATE frames reads directly as hertz.
constexpr int RATE = 44100;

// Upward zero crossings: for a periodic wave, its frequency times the seconds measured.
int Cycles(const std::vector<float>& s, std::size_t from = 0, std::size_t to = 0) {
    // A `to` of 0 means the end of the buffer.
    if (to == 0) to = s.size();
    int n = 0;
    // Starts one past `from` because each step looks back at the sample before it, which also
    // keeps i - 1 in range when `from` is 0.
    for (std::size_t i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return n;
}

// The oscillator is new on every call, so no phase or noise state carries over and two calls can
// be compared sample for sample.
std::vector<float> Wave(Waveform wave, float hz, int frames, std::uint32_t seed = 1) {
    Oscillator osc(wave, RATE, seed);
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (float& x : s)
        x = osc.Next(hz);
    return s;
}

struct WaveCase {
    const char* name;
    Waveform wave;
};

TEST(OscillatorTest, EveryPitchedWaveRunsAtItsFrequencyWithinFullScale) {
    const WaveCase cases[] = {{"sine", Waveform::Sine},
                              {"square", Waveform::Square},
                              {"saw", Waveform::Saw},
                              {"triangle", Waveform::Triangle}};
    for (const WaveCase& c : cases) {
        for (float hz : {110.0f, 441.0f, 3000.0f}) {
            const std::vector<float> s = Wave(c.wave, hz, RATE);
            // One second is rendered, so the count should equal hz. The margin of 2 allows for a
            // wave that starts on a crossing or is cut off in mid-cycle.
            EXPECT_NEAR(Cycles(s), hz, 2.0f) << c.name << " at " << hz;
            for (float x : s)
                ASSERT_LE(std::fabs(x), 1.0f) << c.name << " at " << hz;
        }
    }
}

TEST(OscillatorTest, FillGivesTheSameWaveAsNext) {
    Oscillator one(Waveform::Square, RATE);
    Oscillator block(Waveform::Square, RATE);
    std::vector<float> hz(300);
    // The pitch rises by 1 Hz a frame, from 200 to 499, so a block fill that read only its first
    // frequency would drift away from Next.
    for (std::size_t i = 0; i < hz.size(); ++i)
        hz[i] = 200.0f + static_cast<float>(i);
    std::vector<float> filled(hz.size());
    block.Fill(hz.data(), filled.data(), static_cast<int>(hz.size()));
    for (std::size_t i = 0; i < hz.size(); ++i)
        EXPECT_EQ(one.Next(hz[i]), filled[i]) << i;
}

TEST(OscillatorTest, NoiseIsCentredRepeatableBySeedAndGrainyWhenPitched) {
    const std::vector<float> a = Wave(Waveform::Noise, 0.0f, RATE, 5);
    const std::vector<float> b = Wave(Waveform::Noise, 0.0f, RATE, 5);
    const std::vector<float> c = Wave(Waveform::Noise, 0.0f, RATE, 6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    double sum = 0.0;
    for (float x : a) {
        ASSERT_LE(std::fabs(x), 1.0f);
        sum += x;
    }
    // For independent values within full scale, the mean of 44100 of them has a standard deviation
    // of at most 1 / 210, about 0.005, so 0.02 still exposes a constant offset.
    EXPECT_NEAR(sum / RATE, 0.0, 0.02);
    // Held noise at 1 kHz changes value about a thousand times a second.
    const std::vector<float> held = Wave(Waveform::Noise, 1000.0f, RATE);
    int changes = 0;
    for (std::size_t i = 1; i < held.size(); ++i)
        changes += held[i] != held[i - 1] ? 1 : 0;
    EXPECT_NEAR(changes, 1000, 5);
}

struct EnvelopeCase {
    float t;
    float expected;
};

TEST(EnvelopeTest, AttackDecaySustainRelease) {
    Envelope e;
    e.attack = 0.1f;
    e.decay = 0.2f;
    e.sustain = 0.5f;
    e.release = 0.4f;
    // Release begins at 1.0 s, so t = 1.2 is halfway through its 0.4 s: 0.5 * (1 - 0.2 / 0.4) =
    // 0.25. In the decay, t = 0.2 is halfway from 1 down to 0.5, which gives 0.75.
    const float held = 1.0f;
    const EnvelopeCase cases[] = {
        {-0.1f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.75f},
        {0.3f, 0.5f},  {0.9f, 0.5f}, {1.2f, 0.25f}, {1.4f, 0.0f}, {2.0f, 0.0f},
    };
    for (const EnvelopeCase& c : cases)
        EXPECT_NEAR(e.At(c.t, held), c.expected, 1e-5f) << "t = " << c.t;
}

TEST(EnvelopeTest, AnEarlyReleaseFallsFromWhereTheNoteGotTo) {
    Envelope e;
    e.attack = 0.2f;
    e.decay = 0.0f;
    e.release = 0.2f;
    // The note is let go halfway up its attack, so the release starts from 0.5 and not from full
    // level. Half the release later, at 0.2 s, 0.25 is left.
    EXPECT_NEAR(e.At(0.1f, 0.1f), 0.5f, 1e-5f);
    EXPECT_NEAR(e.At(0.2f, 0.1f), 0.25f, 1e-5f);
}

TEST(EnvelopeTest, ACurveMakesTheDecayFallFasterAtFirst) {
    Envelope e;
    e.attack = 0.0f;
    e.decay = 1.0f;
    e.sustain = 0.0f;
    e.curve = 2.0f;
    // Half of the decay remains, and the curve raises it to the power 2: 0.5 * 0.5 = 0.25, where a
    // straight fall would give 0.5.
    EXPECT_NEAR(e.At(0.5f, 1.0f), 0.25f, 1e-5f);
}

TEST(SweepTest, GlidesEvenlyInPitchThenHolds) {
    const Sweep s{200.0f, 800.0f, 1.0f};
    EXPECT_FLOAT_EQ(s.At(0.0f), 200.0f);
    // Even in pitch means equal ratios, not equal steps in hertz: halfway is 200 * sqrt(800 / 200)
    // = 400, not the average of 500.
    EXPECT_NEAR(s.At(0.5f), 400.0f, 0.01f);
    EXPECT_FLOAT_EQ(s.At(1.0f), 800.0f);
    EXPECT_FLOAT_EQ(s.At(3.0f), 800.0f);
}

// Both bounds are needed: a filter that passes everything would meet a minimum alone, and one that
// mutes everything would meet a maximum alone.
struct FilterCase {
    const char* name;
    OnePoleFilter::Mode mode;
    float cutoff;
    float inputHz; // 0: a steady level of 1
    float minPeak;
    float maxPeak;
};

TEST(OnePoleFilterTest, PassesOneEndOfTheSpectrumAndCutsTheOther) {
    const FilterCase cases[] = {
        {"low-pass keeps a steady level", OnePoleFilter::Mode::LowPass, 200.0f, 0.0f, 0.99f, 1.0f},
        {"high-pass removes a steady level", OnePoleFilter::Mode::HighPass, 200.0f, 0.0f, 0.0f, 0.01f},
        {"low-pass cuts a high tone", OnePoleFilter::Mode::LowPass, 200.0f, 10000.0f, 0.0f, 0.05f},
        {"high-pass keeps a high tone", OnePoleFilter::Mode::HighPass, 200.0f, 10000.0f, 0.95f, 1.01f},
        {"a cut-off of 0 switches it out", OnePoleFilter::Mode::LowPass, 0.0f, 10000.0f, 0.99f, 1.0f},
    };
    for (const FilterCase& c : cases) {
        OnePoleFilter f(c.mode, c.cutoff, RATE);
        Oscillator osc(Waveform::Sine, RATE);
        float peak = 0.0f;
        for (int i = 0; i < RATE; ++i) {
            const float x = c.inputHz > 0.0f ? osc.Next(c.inputHz) : 1.0f;
            const float y = f.Process(x);
            // The first half second is ignored because a high-pass answers the initial jump to 1
            // with a peak of its own. At a 200 Hz cut-off that dies away within milliseconds.
            if (i > RATE / 2) peak = std::max(peak, std::fabs(y)); // once settled
        }
        EXPECT_GE(peak, c.minPeak) << c.name;
        EXPECT_LE(peak, c.maxPeak) << c.name;
    }
}

TEST(SynthTest, MidiNotesAreEqualTempered) {
    EXPECT_FLOAT_EQ(Synth::MidiToHz(69.0f), 440.0f);
    EXPECT_FLOAT_EQ(Synth::MidiToHz(81.0f), 880.0f);
    EXPECT_FLOAT_EQ(Synth::MidiToHz(57.0f), 220.0f);
    // Twelve notes double the frequency, so note 60 is 440 * 2^((60 - 69) / 12) = 261.626 Hz.
    EXPECT_NEAR(Synth::MidiToHz(60.0f), 261.626f, 0.001f);
}

TEST(SynthTest, AToneLastsItsHeldTimePlusItsRelease) {
    Tone t;
    t.envelope.release = 0.25f;
    // Held time and release add up to 0.75 s, which is 33075 frames at this rate.
    EXPECT_EQ(Synth::Render(t, 0.5f, RATE).size(), static_cast<std::size_t>(0.75f * RATE));
}

TEST(SynthTest, AGlideEndsAtItsTargetPitch) {
    Tone t;
    t.frequency = 200.0f;
    t.endFrequency = 800.0f;
    t.sweepTime = 0.5f;
    t.envelope.release = 0.0f;
    const std::vector<float> s = Synth::Render(t, 1.0f, RATE);
    // 200 Hz rising to about 264 Hz over the first tenth of a second: some 23 cycles.
    EXPECT_NEAR(Cycles(s, 0, RATE / 10), 23, 2);
    // The glide is over after half a second, so the remaining half second holds 800 Hz and has 400
    // cycles. Together with the slow start above, this tells a glide from a jump straight to the
    // target.
    EXPECT_NEAR(Cycles(s, RATE / 2, RATE), 800 / 2, 2.0);
}

TEST(SynthTest, RenderIntoWrapsOnlyWhenAsked) {
    Tone t;
    t.envelope.attack = 0.0f;
    t.envelope.release = 0.0f;
    // A square standing still at the top of its cycle: a steady 1 that shows where the tone landed.
    t.frequency = 0.0f;
    t.wave = Waveform::Square;
    std::vector<float> loop(100, 0.0f);
    std::vector<float> cut(100, 0.0f);
    const float held = 20.0f / RATE;
    // The tone is 20 frames long and starts at frame 90 of 100, so 10 frames fit and 10 are left
    // over. Wrapping puts those at frames 0 to 9, which is why frame 5 is the one to look at.
    Synth::RenderInto(t, held, RATE, loop, 90, true);
    Synth::RenderInto(t, held, RATE, cut, 90, false);
    EXPECT_EQ(loop[5], 1.0f);
    EXPECT_EQ(cut[5], 0.0f);
    EXPECT_EQ(cut[95], 1.0f);
}

TEST(SynthTest, NormaliseSetsThePeakAndLeavesSilenceAlone) {
    std::vector<float> s = {0.1f, -0.4f, 0.2f};
    // The peak is taken by size, so -0.4 sets the factor: 0.8 / 0.4 = 2, and 0.1 becomes 0.2.
    Synth::Normalise(s, 0.8f);
    EXPECT_FLOAT_EQ(Synth::Peak(s), 0.8f);
    EXPECT_FLOAT_EQ(s[0], 0.2f);
    std::vector<float> quiet(4, 0.0f);
    // Silence has a peak of 0, and scaling by 1 / 0 would turn every zero sample into NaN.
    Synth::Normalise(quiet, 1.0f);
    EXPECT_EQ(Synth::Peak(quiet), 0.0f);
}

TEST(SynthTest, MixIntoGrowsTheBufferToFit) {
    std::vector<float> dst = {1.0f, 1.0f};
    // Three samples placed at offset 1 need four frames, so the buffer grows from 2 to 4 with
    // zeros. A gain of 2 turns each 0.5 into 1, so index 1 becomes 1 + 1 = 2.
    Synth::MixInto(dst, {0.5f, 0.5f, 0.5f}, 1, 2.0f);
    EXPECT_EQ(dst, (std::vector<float>{1.0f, 2.0f, 1.0f, 1.0f}));
}

TEST(SynthTest, FadedEdgesStartAndEndInSilence) {
    std::vector<float> s(1000, 1.0f);
    // The fades cover about 44 frames at the start and 88 at the end, so frame 20 is inside the
    // first and frame 500 is in neither.
    Synth::FadeEdges(s, 0.001f, 0.002f, RATE);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_EQ(s[500], 1.0f);
    EXPECT_LT(s[20], 1.0f);
}

TEST(SynthTest, ALoopRunsOnFromItsLastFrameIntoItsFirst) {
    // Frame 0 of the loop must be (nearly) the frame that followed its end, and the fade must blend toward
    // the loop's own start, leaving everything after the fade as it was.
    const std::vector<float> original = Wave(Waveform::Noise, 0.0f, 1200, 9);
    std::vector<float> s = original;
    const int loop = 1000;
    const int fade = 100;
    // The 200 frames past the loop supply the 100 that the fade blends in: frame 0 starts near
    // original[1000], and by frame 99 the loop's own start has taken over. Neighbouring noise
    // frames differ widely, so being one frame out would show.
    ASSERT_TRUE(Synth::MakeLoop(s, loop, fade));
    ASSERT_EQ(s.size(), static_cast<std::size_t>(loop));
    EXPECT_NEAR(s[0], original[loop], 0.02f);
    EXPECT_NEAR(s[fade - 1], original[fade - 1], 0.02f);
    for (int i = fade; i < loop; ++i)
        ASSERT_EQ(s[static_cast<std::size_t>(i)], original[static_cast<std::size_t>(i)]);
}

TEST(SynthTest, ALoopTooShortForItsFadeIsRefused) {
    LogCapture log;
    std::vector<float> s(100, 0.5f);
    // The fade needs 20 frames beyond the loop, but 90 + 20 is more than the 100 there are. A
    // refusal must leave the buffer at its old size.
    EXPECT_FALSE(Synth::MakeLoop(s, 90, 20));
    EXPECT_EQ(s.size(), 100u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace platform
