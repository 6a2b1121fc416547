// A source's commands and positions: play, pause, stop, loop, pitch, time, one-shots; with and without
// mixing.
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <tuple>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "tests/platform/audio/TestClips.h"

namespace platform {
namespace {

using audio_test::Constant;

constexpr float FRAME = 1.0f / 60.0f;

// Frame steps of real time, as the engine stage would give them.
void RunFor(AudioSystem& system, float seconds) {
    // The last step is whatever remains, so the steps add up to the time asked for: 0.02 seconds
    // gives one full frame and a short one of about 0.0033. The small threshold keeps a rounding
    // remainder from becoming a step of its own.
    for (; seconds > 1e-6f; seconds -= FRAME)
        system.Advance(seconds < FRAME ? seconds : FRAME);
}

// The played field is real time, while expectedTime is the position in the clip, so the two differ
// once pitch, looping or the clip's end comes in.
struct PlaybackCase {
    const char* name;
    float clipSeconds;
    int clipRate;
    bool loop;
    float pitch;
    bool mute;
    float played;
    float expectedTime;
    bool expectedPlaying;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const PlaybackCase& c, std::ostream* out) {
    *out << c.name;
}

const PlaybackCase PLAYBACK_CASES[] = {
    {"PlaysOn", 1.0f, 44100, false, 1.0f, false, 0.25f, 0.25f, true},
    {"EndsAndRewinds", 1.0f, 44100, false, 1.0f, false, 1.25f, 0.0f, false},
    {"LoopWraps", 1.0f, 44100, true, 1.0f, false, 1.25f, 0.25f, true},
    {"LoopWrapsManyTimes", 0.5f, 44100, true, 1.0f, false, 3.2f, 0.2f, true},
    {"MutedKeepsMoving", 1.0f, 44100, false, 1.0f, true, 0.5f, 0.5f, true},
    {"MutedLoopStillWraps", 1.0f, 44100, true, 1.0f, true, 1.5f, 0.5f, true},
    {"DoublePitchRunsTwiceAsFast", 1.0f, 44100, false, 2.0f, false, 0.25f, 0.5f, true},
    {"HalfRateClipKeepsRealTime", 1.0f, 22050, false, 1.0f, false, 0.25f, 0.25f, true},
};

// Each case runs twice: mixed for real (a back end that listens) and moved by arithmetic (the silent one).
class PlaybackTest : public ::testing::TestWithParam<std::tuple<PlaybackCase, bool>> {};

// The expected values don't depend on the mixes flag: a source must report the same position and
// state whether its samples were really mixed or merely counted.
TEST_P(PlaybackTest, PositionAndStateAfterPlaying) {
    const auto& [c, mixes] = GetParam();
    AudioSystem system(std::make_unique<NullAudioBackend>(mixes));
    const AudioClip clip = Constant(0.1f, c.clipSeconds, c.clipRate);
    AudioSource source(&system);
    source.SetClip(&clip);
    source.SetLoop(c.loop);
    source.SetPitch(c.pitch);
    source.SetMute(c.mute);
    source.Play();
    RunFor(system, c.played);
    EXPECT_NEAR(source.time(), c.expectedTime, 1e-3f);
    EXPECT_EQ(source.isPlaying(), c.expectedPlaying);
}

// Combine pairs the eight rows with false and true, giving sixteen tests.
INSTANTIATE_TEST_SUITE_P(Cases, PlaybackTest,
                         ::testing::Combine(::testing::ValuesIn(PLAYBACK_CASES), ::testing::Bool()),
                         [](const auto& info) {
                             // The suffix is needed because test names must be unique and each row
                             // is used twice. The row names have no spaces because they become
                             // part of a test name.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Mixed" : "_Silent");
                         });

class AudioSourceTest : public ::testing::Test {
protected:
    // The source keeps a pointer to the clip. The constructor body runs after all members exist,
    // and the source, declared last, is destroyed before the clips and the system.
    AudioSourceTest() { source.SetClip(&clip); }
    AudioSystem system{std::make_unique<NullAudioBackend>()};
    AudioClip clip = Constant(0.1f, 2.0f, 44100, "two seconds");
    AudioClip shot = Constant(0.2f, 0.5f, 44100, "shot");
    AudioClip longShot = Constant(0.2f, 1.0f, 44100, "long shot");
    AudioSource source{&system};
};

TEST_F(AudioSourceTest, PauseKeepsThePositionAndUnPauseGoesOn) {
    source.Play();
    RunFor(system, 0.5f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // A whole second passes while paused and must add nothing: 0.5 before and 0.25 after give
    // 0.75.
    RunFor(system, 1.0f);
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
    source.UnPause();
    RunFor(system, 0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.75f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayStartsOverFromTheStart) {
    source.Play();
    RunFor(system, 0.5f);
    source.Play();
    // The position is read before any time passes, so the rewind has to happen within Play itself.
    EXPECT_EQ(source.timeSamples(), 0);
    RunFor(system, 0.1f);
    EXPECT_NEAR(source.time(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayAfterPauseAlsoStartsOver) {
    source.Play();
    RunFor(system, 0.5f);
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 0);
}

TEST_F(AudioSourceTest, StopRewindsAndEndsTheOneShots) {
    source.Play();
    source.PlayOneShot(shot);
    // The shot lasts 0.5 seconds, so at 0.3 it is still sounding and it is Stop that ends it.
    RunFor(system, 0.3f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 0);
    EXPECT_EQ(source.playingOneShots(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsWithItsClip) {
    source.PlayOneShot(shot, 1.0f);
    RunFor(system, 0.25f);
    source.PlayOneShot(longShot, 0.5f);
    EXPECT_EQ(source.playingOneShots(), 2);
    // A source that has a clip set but never played it does not count as playing, however many
    // one-shots it has running.
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's own clip";
    RunFor(system, 0.5f); // the first is done at 0.5 s, the second runs to 1.25 s
    EXPECT_EQ(source.playingOneShots(), 1);
    RunFor(system, 0.55f);
    EXPECT_EQ(source.playingOneShots(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutMovingIt) {
    source.SetLoop(true);
    source.Play();
    RunFor(system, 0.5f);
    source.PlayOneShot(shot);
    // The same clip twice takes two voices. Both are still running 0.25 seconds later, halfway
    // through.
    source.PlayOneShot(shot);
    RunFor(system, 0.25f);
    EXPECT_NEAR(source.time(), 0.75f, 1e-3f);
    EXPECT_EQ(source.playingOneShots(), 2);
}

// The pause acts on the whole source, even though its own clip was never started. One second is
// twice the shot's length, so an unheld shot would be gone by the check.
TEST_F(AudioSourceTest, PauseHoldsTheOneShotsToo) {
    source.PlayOneShot(shot);
    source.Pause();
    RunFor(system, 1.0f);
    EXPECT_EQ(source.playingOneShots(), 1);
    source.UnPause();
    RunFor(system, 0.6f);
    EXPECT_EQ(source.playingOneShots(), 0);
}

// Starting more shots than there are voices never refuses a call or grows the pool. The count
// can't tell which ones remain; the mix test with the quieter later shots shows that.
TEST_F(AudioSourceTest, AFullVoicePoolKeepsTheNewestShots) {
    for (int i = 0; i < AudioPlayback::ONE_SHOT_VOICES + 5; ++i)
        source.PlayOneShot(shot);
    EXPECT_EQ(source.playingOneShots(), AudioPlayback::ONE_SHOT_VOICES);
}

struct TimeCase {
    const char* name;
    float set;
    float expected;
    bool warns;
};

TEST_F(AudioSourceTest, SettingTheTimeMovesTheClipAndClampsIntoIt) {
    // Values outside the clip are moved to its nearest end with one warning each: 5.0 becomes 2.0,
    // the clip's length. Both ends are valid positions, so setting 0.0 gives no warning.
    const TimeCase cases[] = {
        {"inside", 0.5f, 0.5f, false},
        {"start", 0.0f, 0.0f, false},
        {"before the start", -1.0f, 0.0f, true},
        {"past the end", 5.0f, 2.0f, true},
    };
    source.Play();
    for (const TimeCase& c : cases) {
        LogCapture log;
        source.SetTime(c.set);
        EXPECT_NEAR(source.time(), c.expected, 1e-3f) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0) << c.name;
    }
    // No time passed while the rows ran, so the source is still playing even after being set to
    // its very end. It goes on from the new position, 1.0 + 0.5.
    source.SetTime(1.0f);
    RunFor(system, 0.5f);
    EXPECT_NEAR(source.time(), 1.5f, 1e-3f);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    source.Play();
    RunFor(system, 0.5f);
    const AudioClip other = Constant(0.3f, 1.0f);
    // The change takes effect at once: the source is stopped and rewound before any step, and the
    // new clip waits for its own Play.
    source.SetClip(&other);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 0);
    EXPECT_EQ(source.clip(), &other);
}

// Without a clip the calls are ignored with two warnings in all, and the time reads as zero.
TEST_F(AudioSourceTest, PlayWithoutAClipWarnsAndStaysStopped) {
    LogCapture log;
    source.SetClip(nullptr);
    source.Play();
    source.SetTime(1.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, AnEmptyOneShotWarnsAndPlaysNothing) {
    LogCapture log;
    const AudioClip empty;
    source.PlayOneShot(empty);
    EXPECT_EQ(source.playingOneShots(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "empty"));
}

struct SettingCase {
    const char* name;
    float value;
    float expectedVolume;
    float expectedPitch;
    bool warns;
};

TEST_F(AudioSourceTest, VolumeAndPitchStayInTheirRanges) {
    // Volume is held to 0 to 1 and pitch to 0 to 4, so 7.0 ends as 1.0 and 4.0, without a warning.
    // The last row depends on the one before it: NaN must leave the zeros set there, and each
    // setter warns once.
    const SettingCase cases[] = {
        {"ordinary", 0.5f, 0.5f, 0.5f, false},
        {"too loud and too fast", 7.0f, 1.0f, 4.0f, false},
        {"negative", -1.0f, 0.0f, 0.0f, false},
        {"not a number keeps the last value", std::nanf(""), 0.0f, 0.0f, true},
    };
    for (const SettingCase& c : cases) {
        LogCapture log;
        source.SetVolume(c.value);
        source.SetPitch(c.value);
        EXPECT_EQ(source.volume(), c.expectedVolume) << c.name;
        EXPECT_EQ(source.pitch(), c.expectedPitch) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 2 : 0) << c.name;
    }
}

} // namespace
} // namespace platform
