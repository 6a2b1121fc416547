// The beat grid: loop length, where notes land, wrapping round the end, and notes that do not fit.
#include "platform/audio/Sequencer.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/platform/audio/TestClips.h"

namespace platform {
namespace {

constexpr int RATE = 44100;

// A steady level (a square standing at the top of its cycle) for a known time.
Tone Block() {
    Tone t;
    t.wave = Waveform::Square;
    t.frequency = 0.0f;
    t.envelope.attack = 0.0f;
    t.envelope.release = 0.0f;
    return t;
}

struct LengthCase {
    float bpm;
    int beats;
    int rate;
    int frames;
};

TEST(SequencerTest, TheLoopIsExactlyItsBeats) {
    const LengthCase cases[] = {
        {120.0f, 32, 44100, 705600},
        {120.0f, 32, 22050, 352800},
        {90.0f, 16, 44100, 470400},
    };
    for (const LengthCase& c : cases) {
        Sequencer seq(c.bpm, c.beats, c.rate);
        EXPECT_EQ(seq.frames(), c.frames) << c.bpm << " bpm, " << c.beats << " beats";
    }
}

TEST(SequencerTest, NotesLandOnTheirBeatAndLastTheirLength) {
    Sequencer seq(120.0f, 4, RATE); // half a second a beat
    seq.Add(1.0f, 0.5f, Block());
    const auto& s = seq.samples();
    EXPECT_EQ(s[RATE / 2 - 1], 0.0f);
    EXPECT_EQ(s[RATE / 2], 1.0f);
    EXPECT_EQ(s[RATE / 2 + RATE / 4 - 2], 1.0f);
    EXPECT_EQ(s[RATE / 2 + RATE / 4 + 2], 0.0f);
}

TEST(SequencerTest, ANoteRingingPastTheEndWrapsToTheStart) {
    Sequencer seq(120.0f, 4, RATE);
    seq.Add(3.5f, 1.0f, Block()); // the last quarter second and the first quarter second
    const auto& s = seq.samples();
    EXPECT_EQ(s.back(), 1.0f);
    EXPECT_EQ(s.front(), 1.0f);
    EXPECT_EQ(s[RATE / 4 - 2], 1.0f);
    EXPECT_EQ(s[RATE / 4 + 2], 0.0f);
}

TEST(SequencerTest, AddNoteTunesTheToneAndKeepsItsGlideInterval) {
    Sequencer seq(120.0f, 4, RATE);
    Tone t;
    t.frequency = 100.0f;
    t.endFrequency = 200.0f;
    t.sweepTime = 0.01f;
    t.envelope.attack = 0.0f;
    seq.AddNote(0.0f, 1.0f, t, 69.0f); // A4, gliding up an octave to A5
    const auto& s = seq.samples();
    int cycles = 0;
    for (int i = RATE / 10 + 1; i < RATE / 10 + RATE / 4; ++i)
        cycles += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    EXPECT_NEAR(cycles, 880 / 4, 2);
}

TEST(SequencerTest, NotesOutsideTheLoopAreSkippedWithAWarning) {
    LogCapture log;
    Sequencer seq(120.0f, 4, RATE);
    seq.Add(4.0f, 1.0f, Block());
    seq.Add(-1.0f, 1.0f, Block());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(Synth::Peak(seq.samples()), 0.0f);
}

TEST(SequencerTest, ANonsenseGridFallsBackToOneBeat) {
    LogCapture log;
    Sequencer seq(0.0f, 0, RATE);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(seq.frames(), RATE / 2);
}

TEST(SequencerTest, TheClipTakesTheLoopNormalised) {
    Sequencer seq(120.0f, 2, 22050);
    seq.Add(0.0f, 0.5f, Block());
    const AudioClip clip = seq.TakeClip("beat", 0.6f);
    EXPECT_EQ(clip.name(), "beat");
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.samples(), 22050);
    EXPECT_NEAR(clip.Sample(0), 0.6f, audio_test::PCM_STEP);
}

} // namespace
} // namespace platform
