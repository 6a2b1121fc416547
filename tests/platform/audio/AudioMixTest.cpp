// What is heard: the mixer's output for known clips (sums, gains, sides, seams, rates, silence, loudness).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "tests/platform/audio/TestClips.h"

namespace platform {
namespace {

using audio_test::Constant;
using audio_test::MixFrames;
using audio_test::Samples;

// Each test gets its own system and one source on it, and pulls frames by hand through MixFrames,
// so no device or clock decides what is heard. Output is interleaved stereo: frame i has its left
// sample at 2 * i and its right one at 2 * i + 1.
class AudioMixTest : public ::testing::Test {
protected:
    // `true` makes the null back end a capturing one; beside a merely silent system, clips built
    // in the tests would keep only their length and read as zero.
    AudioSystem system{std::make_unique<NullAudioBackend>(true)};
    // Declared after `system` so that it is built on a finished system and destroyed before it.
    AudioSource source{&system};
};

TEST_F(AudioMixTest, NothingPlayingIsSilence) {
    for (float s : MixFrames(system, 64))
        EXPECT_EQ(s, 0.0f);
}

TEST_F(AudioMixTest, TwoOneShotsOnOneSourceAddUp) {
    // 0.1 s is 4410 frames, so neither clip can end within the 64 that are mixed.
    const AudioClip a = Constant(0.25f, 0.1f);
    const AudioClip b = Constant(0.125f, 0.1f);
    source.PlayOneShot(a);
    source.PlayOneShot(b);
    for (float s : MixFrames(system, 64))
        EXPECT_NEAR(s, 0.375f, audio_test::PCM_STEP);
}

TEST_F(AudioMixTest, TheOldestShotIsTheOneCutWhenThePoolIsFull) {
    const AudioClip first = Constant(0.1f, 0.1f);
    const AudioClip later = Constant(0.001f, 0.1f);
    source.PlayOneShot(first);
    // With the first shot this makes one more than the pool holds, so the last call must take over
    // a voice. Had a later shot been cut instead, the 0.1 would still be in the sum.
    for (int i = 0; i < AudioPlayback::ONE_SHOT_VOICES; ++i)
        source.PlayOneShot(later);
    const float all = AudioPlayback::ONE_SHOT_VOICES * 0.001f;
    // Each voice may be half a step off, and the first one's 0.1 is far outside that.
    EXPECT_NEAR(MixFrames(system, 1)[0], all, AudioPlayback::ONE_SHOT_VOICES * audio_test::PCM_STEP);
}

// One row of settings; `expected` is the clip's 0.5 times volume, shot scale and master, or zero
// when muted. For "all three" that is 0.5 * 0.5 * 0.5 * 0.5 = 0.0625.
struct GainCase {
    const char* name;
    float volume;
    float shotScale;
    float master;
    bool mute;
    float expected;
};

TEST_F(AudioMixTest, VolumeShotScaleMasterAndMuteMultiply) {
    const GainCase cases[] = {
        {"full", 1.0f, 1.0f, 1.0f, false, 0.5f},
        {"half volume", 0.5f, 1.0f, 1.0f, false, 0.25f},
        {"quarter shot", 1.0f, 0.25f, 1.0f, false, 0.125f},
        {"half master", 1.0f, 1.0f, 0.5f, false, 0.25f},
        {"all three", 0.5f, 0.5f, 0.5f, false, 0.0625f},
        {"muted", 1.0f, 1.0f, 1.0f, true, 0.0f},
    };
    const AudioClip clip = Constant(0.5f, 0.1f);
    for (const GainCase& c : cases) {
        // A new system for each row, so that shots still ringing from the row before do not add to
        // this one.
        AudioSystem fresh(std::make_unique<NullAudioBackend>(true));
        AudioSource s(&fresh);
        s.SetVolume(c.volume);
        s.SetMute(c.mute);
        fresh.SetMasterVolume(c.master);
        s.PlayOneShot(clip, c.shotScale);
        // Index 2 is the left sample of the second frame.
        EXPECT_NEAR(MixFrames(fresh, 4)[2], c.expected, audio_test::PCM_STEP) << c.name;
    }
}

TEST_F(AudioMixTest, StereoClipsKeepTheirSidesAndMonoGoesToBoth) {
    // Three frames of left 0.1 and right -0.2. The mono 0.05 is added to both sides, giving 0.15
    // and -0.15.
    const AudioClip stereo = Samples({0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f}, 2);
    const AudioClip mono = Constant(0.05f, 0.1f);
    AudioSource other(&system);
    source.PlayOneShot(stereo);
    other.PlayOneShot(mono);
    const std::vector<float> out = MixFrames(system, 2);
    EXPECT_NEAR(out[0], 0.15f, audio_test::PCM_STEP);
    EXPECT_NEAR(out[1], -0.15f, audio_test::PCM_STEP);
}

TEST_F(AudioMixTest, ALoopReadsStraightOnAcrossItsSeam) {
    const AudioClip ramp = Samples({0.1f, 0.2f, 0.3f, 0.4f});
    source.SetClip(&ramp);
    source.SetLoop(true);
    source.Play();
    // Ten frames of a four-frame clip cross the seam twice, at frames 4 and 8; a repeated, dropped
    // or blended sample there would shift or bend the ramp.
    const std::vector<float> out = MixFrames(system, 10);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(out[2 * static_cast<std::size_t>(i)], expected[i], audio_test::PCM_STEP) << i;
}

TEST_F(AudioMixTest, AClipThatEndsFallsSilentAfterItsLastSample) {
    const AudioClip ramp = Samples({0.1f, 0.2f, 0.3f});
    source.SetClip(&ramp);
    source.Play();
    const std::vector<float> out = MixFrames(system, 5);
    // Frame 2, the clip's last, sits at index 4; indices 6 and 8 are the two frames after it.
    // MixFrames fills its buffer with -9 first, so a zero there was written by the mixer.
    EXPECT_NEAR(out[4], 0.3f, audio_test::PCM_STEP);
    EXPECT_EQ(out[6], 0.0f);
    EXPECT_EQ(out[8], 0.0f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioMixTest, AHalfRateClipIsStretchedSmoothlyToTheOutputRate) {
    // At half the output rate each clip sample spans two output frames, and the odd frames fall
    // midway between neighbours: 0, 0.1, 0.2, 0.3 and so on. Six frames stop short of the last
    // sample, which has no neighbour to blend towards.
    const AudioClip slow = Samples({0.0f, 0.2f, 0.4f, 0.6f}, 1, 22050);
    source.PlayOneShot(slow);
    const std::vector<float> out = MixFrames(system, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(out[2 * static_cast<std::size_t>(i)], 0.1f * i, audio_test::PCM_STEP) << i;
}

TEST_F(AudioMixTest, MutedAndPausedSourcesAreSilentButOnlyMutedOnesMove) {
    const AudioClip clip = Constant(0.3f, 1.0f);
    AudioSource paused(&system);
    source.SetClip(&clip);
    paused.SetClip(&clip);
    source.Play();
    paused.Play();
    source.SetMute(true);
    paused.Pause();
    for (float s : MixFrames(system, 441))
        EXPECT_EQ(s, 0.0f);
    // The muted source has moved by exactly the frames mixed, while the paused one has not moved
    // at all.
    EXPECT_EQ(source.timeSamples(), 441);
    EXPECT_EQ(paused.timeSamples(), 0);
    source.SetMute(false);
    // 0.3 and not 0.6: the paused source still adds nothing.
    EXPECT_NEAR(MixFrames(system, 1)[0], 0.3f, audio_test::PCM_STEP);
}

TEST_F(AudioMixTest, ALoudMixIsTurnedDownToTheCeilingInsteadOfClipping) {
    const AudioClip loud = Constant(0.75f, 0.1f);
    for (int i = 0; i < 4; ++i)
        source.PlayOneShot(loud);
    const float ceiling = system.limiter().ceiling();
    // A 3.0 sum: the bus holds it at the ceiling, a steady level rather than a flattened wave.
    for (float s : MixFrames(system, 256)) {
        EXPECT_LE(s, ceiling + 1e-6f);
        // The lower bound holds from the first sample on, so the limiter may neither dip below the
        // ceiling at the start nor sag later in the block.
        EXPECT_GT(s, ceiling - 0.01f);
    }
}

TEST_F(AudioMixTest, TheBackEndHearsTheMixOnlyWhenSomethingSounds) {
    // The cast holds because the fixture handed over a NullAudioBackend; peak() exists only on
    // that type.
    auto& backend = static_cast<NullAudioBackend&>(system.backend());
    const AudioClip clip = Constant(0.4f, 1.0f);
    source.SetClip(&clip);
    source.SetLoop(true);
    source.SetMute(true);
    source.Play();
    system.Advance(0.1f);
    // Checked before unmuting, so the 0.4 found below can only come from the second Advance.
    EXPECT_EQ(backend.peak(), 0.0f);
    source.SetMute(false);
    system.Advance(0.1f);
    EXPECT_NEAR(backend.peak(), 0.4f, audio_test::PCM_STEP);
}

} // namespace
} // namespace platform
