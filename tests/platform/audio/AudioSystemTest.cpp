// The audio system as an engine stage: real time, the silent back end's clock, fallbacks, slots and
// lifetimes.
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "tests/platform/audio/TestClips.h"

namespace platform {
namespace {

using audio_test::Constant;

// An engine with a default, silent audio system attached and one looping four-second source on a
// scene node. Tests either run engine frames, which carry the time to the system, or call Advance
// on a system directly.
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        audio = std::make_unique<AudioSystem>();
        audio->AttachTo(engine);
        node = engine.scene().CreateNode("camera");
        music = node->AddComponent<AudioSource>(audio.get());
        music->SetClip(&clip);
        music->SetLoop(true);
    }
    // Runs n engine frames of dt seconds each; at the default step 60 frames are one second.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(dt);
    }
    // Valid while the fixture's system lives and was built without a back end of its own, which
    // gives it the null one.
    NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(audio->backend()); }

    // Members go in reverse order, so the audio system is destroyed while the engine it is
    // attached to still exists. The source belongs to the scene and therefore outlives its system.
    Engine engine;
    // Built before the audio system: a clip made while only a silent system exists would keep its
    // length but not its samples.
    AudioClip clip = Constant(0.2f, 4.0f, 44100, "music");
    std::unique_ptr<AudioSystem> audio;
    Node* node = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(AudioSystemTest, PositionsFollowRealTimeWhileTheGameClockIsStopped) {
    music->Play();
    Frames(30);
    engine.clock().SetTimeScale(0.0f);
    Frames(60);
    // 30 frames give 0.5 s and 60 more give 1 s, although the time scale was zero for the latter.
    EXPECT_NEAR(music->time(), 1.5f, 1e-3f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSystemTest, MutedSourcesStayInStepWithAudibleOnes) {
    AudioSource* layer = node->AddComponent<AudioSource>(audio.get());
    layer->SetClip(&clip);
    layer->SetLoop(true);
    layer->SetMute(true);
    music->Play();
    layer->Play();
    Frames(300); // five seconds: both have wrapped once
    layer->SetMute(false);
    // Compared as whole samples without tolerance, since layers even one sample apart are out of
    // step.
    EXPECT_EQ(layer->timeSamples(), music->timeSamples());
    // Five seconds into a four-second loop is one second.
    EXPECT_NEAR(music->time(), 1.0f, 1e-3f);
}

// A frame step in seconds and how many such frames to run.
struct StepCase {
    const char* name;
    float step;
    int frames;
};

TEST_F(AudioSystemTest, TheSilentBackEndReceivesExactlyTheRealTimeThatPassed) {
    // Frame rates that do not divide 44100 must still add up, never drifting a frame per frame.
    const StepCase cases[] = {
        {"60 Hz", 1.0f / 60.0f, 60},
        {"144 Hz", 1.0f / 144.0f, 144},
        {"uneven", 0.0123f, 1000},
        {"a long hitch is cut by the clock", 2.0f, 3},
    };
    for (const StepCase& c : cases) {
        Engine e;
        AudioSystem system;
        system.AttachTo(e);
        for (int i = 0; i < c.frames; ++i)
            e.RunFrame(c.step);
        auto& null = static_cast<NullAudioBackend&>(system.backend());
        // Measured against the engine's own clock rather than step * frames, because the clock
        // shortens the 2 s hitches. The tolerance is one output frame for the whole run: at 144 Hz
        // a step is 306.25 frames, and losing the quarter each time would leave the total 36
        // frames short.
        EXPECT_NEAR(null.secondsReceived(), e.clock().realtime(), 1.0 / 44100) << c.name;
        EXPECT_TRUE(null.isOpen()) << c.name;
        EXPECT_EQ(null.sampleRate(), AudioSystem::OUTPUT_RATE) << c.name;
    }
}

TEST_F(AudioSystemTest, SilentBackEndIsSpentNoMixing) {
    music->Play();
    Frames(10);
    EXPECT_FALSE(backend().WantsSamples());
    // The music plays at 0.2, so a zero peak together with a growing frame count shows that time
    // was passed on without samples.
    EXPECT_EQ(backend().peak(), 0.0f);
    EXPECT_GT(backend().framesReceived(), 0);
}

// Fails to open yet claims to want samples, so a system that went on using it would reach Submit
// and fail the test.
class RefusingBackend : public AudioBackend {
public:
    const char* name() const override { return "refusing"; }
    bool Open(int, int) override { return false; }
    void Close() override {}
    bool WantsSamples() const override { return true; }
    void Submit(const float*, int) override { ADD_FAILURE() << "a back end that did not open was fed"; }
};

TEST_F(AudioSystemTest, ADeviceThatWillNotOpenFallsBackToSilenceAndKeepsTime) {
    // Must exist before the system, whose constructor is what logs the warning.
    LogCapture log;
    AudioSystem system(std::make_unique<RefusingBackend>());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refusing"));
    // The refused back end has been replaced by the null one, which then takes the 0.5 s step
    // below like any other.
    EXPECT_STREQ(system.backend().name(), "null");
    AudioSource source(&system);
    source.SetClip(&clip);
    source.Play();
    system.Advance(0.5f);
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
}

// Records each block it is handed, to show blocks stay within what was promised at Open.
class RecordingBackend : public AudioBackend {
public:
    const char* name() const override { return "recording"; }
    bool Open(int, int maxFrames) override {
        // Kept from Open so that Submit can hold each block against it.
        limit = maxFrames;
        return true;
    }
    void Close() override { closed = true; }
    bool WantsSamples() const override { return true; }
    void Submit(const float* samples, int frames) override {
        EXPECT_NE(samples, nullptr);
        EXPECT_LE(frames, limit);
        total += frames;
    }
    int limit = 0;
    long total = 0;
    bool closed = false;
};

TEST_F(AudioSystemTest, LongStepsAreHandedOverInBlocksTheBackEndCanTake) {
    auto owned = std::make_unique<RecordingBackend>();
    // Ownership moves to the system below; this pointer is for looking only and dangles once the
    // system is destroyed, so the checks stay inside the block.
    RecordingBackend* recording = owned.get();
    {
        AudioSystem system(std::move(owned));
        system.Advance(0.3f);
        // 0.3 s * 44100 = 13230 frames: splitting the step into blocks loses none and repeats
        // none.
        EXPECT_EQ(recording->total, 13230);
        EXPECT_FALSE(recording->closed);
    }
}

TEST_F(AudioSystemTest, AnAbsurdStepIsCutWithAWarning) {
    LogCapture log;
    music->Play();
    audio->Advance(1e9f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut"));
    // The step is cut to MAX_STEP_SECONDS, and the looping clip wraps within that, hence the
    // remainder by its length.
    EXPECT_NEAR(music->time(), std::fmod(AudioSystem::MAX_STEP_SECONDS, clip.length()), 1e-3f);
}

TEST_F(AudioSystemTest, SourcesBeyondThePoolStaySilentButSafe) {
    AudioSystem system;
    std::vector<std::unique_ptr<AudioSource>> sources;
    // Takes every slot. The sources are held in the vector because destroying one would give its
    // slot back.
    for (int i = 0; i < AudioSystem::MAX_SOURCES; ++i)
        sources.push_back(std::make_unique<AudioSource>(&system));
    // Starts after the pool is full, so the single error counted belongs to `extra`.
    LogCapture log;
    AudioSource extra(&system);
    EXPECT_FALSE(extra.attached());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    extra.SetClip(&clip);
    extra.SetVolume(0.5f);
    extra.Play();
    system.Advance(0.1f);
    // Settings live in the source itself and work without a slot; only playing needs one, so Play
    // leaves it stopped.
    EXPECT_EQ(extra.volume(), 0.5f);
    EXPECT_FALSE(extra.isPlaying());
    EXPECT_EQ(system.sourceCount(), AudioSystem::MAX_SOURCES);
}

TEST_F(AudioSystemTest, AFreedSlotComesBackQuiet) {
    AudioSystem system;
    auto first = std::make_unique<AudioSource>(&system);
    first->SetClip(&clip);
    first->SetMute(true);
    first->Play();
    // Destroyed while muted and playing, so anything the slot failed to forget would show up in
    // `second`.
    first.reset();
    AudioSource second(&system);
    EXPECT_EQ(system.sourceCount(), 1);
    EXPECT_FALSE(second.isPlaying());
    EXPECT_FALSE(second.mute());
    EXPECT_EQ(second.clip(), nullptr);
}

TEST_F(AudioSystemTest, ASourceOutlivingItsSystemKeepsItsSettings) {
    auto system = std::make_unique<AudioSystem>();
    AudioSource source(system.get());
    source.SetClip(&clip);
    source.SetVolume(0.3f);
    source.Play();
    // The system goes first and detaches the source, which keeps its volume and clip but stops
    // playing.
    system.reset();
    EXPECT_FALSE(source.attached());
    EXPECT_EQ(source.volume(), 0.3f);
    EXPECT_EQ(source.clip(), &clip);
    EXPECT_FALSE(source.isPlaying());
    // With no system left, both ways of playing must do nothing instead of reaching for the one
    // that is gone.
    source.Play();
    source.PlayOneShot(clip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playingOneShots(), 0);
}

TEST_F(AudioSystemTest, ASourceMadeWithNoSystemWarnsOnce) {
    // Removes the fixture's system, leaving no current one for the source to join.
    audio.reset();
    LogCapture log;
    AudioSource lonely;
    EXPECT_FALSE(lonely.attached());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioSystemTest, SourcesJoinTheCurrentSystemByDefault) {
    // Building a system makes it the current one, so the next source joins it unasked; MakeCurrent
    // then hands the role back to the fixture's.
    AudioSystem other;
    AudioSource joinsOther;
    audio->MakeCurrent();
    AudioSource joinsFirst;
    EXPECT_EQ(other.sourceCount(), 1);
    EXPECT_EQ(audio->sourceCount(), 2); // with the fixture's music
}

TEST_F(AudioSystemTest, ATemplateCopyGetsItsOwnPlayerWithTheSameSettings) {
    music->SetVolume(0.4f);
    music->Play();
    // The clip, loop flag and volume are copied but the playing state is not: the copy is stopped
    // although the original was started just before.
    Node* copy = engine.scene().Instantiate(*node);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, music);
    EXPECT_TRUE(copied->attached());
    EXPECT_EQ(copied->clip(), &clip);
    EXPECT_TRUE(copied->loop());
    EXPECT_EQ(copied->volume(), 0.4f);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(audio->sourceCount(), 2);
}

TEST_F(AudioSystemTest, TheEngineStopsCallingASystemThatIsGone) {
    music->Play();
    audio.reset();
    // The engine is still running; frames after the reset must not call into the destroyed system.
    Frames(3);
    EXPECT_FALSE(music->attached());
}

// With no device a clip's samples would never be read: clips made meanwhile keep only their length, and a
// source on one keeps the same position as on a clip with samples. Any output that could play or capture
// them keeps them made.
TEST(AudioClipSamplesHeldBack, OnlyWhileEveryOutputPlaysNothingForGood) {
    // `silent` and `capturing` say which systems exist while the clips are made, `kept` whether
    // those clips should hold samples.
    struct Case {
        const char* what;
        bool silent;
        bool capturing;
        bool kept;
    };
    const Case cases[] = {
        {"no system", false, false, true},
        {"a silent system", true, false, false},
        {"a capturing system", false, true, true},
        {"a silent and a capturing system", true, true, true},
    };
    // The references are made before any system exists, so they have real samples to compare with.
    const AudioClip withSamples = Constant(0.5f, 1.0f);
    Sequencer heard(120.0f, 4);
    heard.AddNote(0.0f, 1.0f, Tone{}, 69.0f);
    const AudioClip heardLoop = heard.TakeClip("loop", 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Destroyed at the end of each pass, so one case's systems do not affect the next.
        std::unique_ptr<AudioSystem> silent, capturing;
        if (c.silent) silent = std::make_unique<AudioSystem>();
        if (c.capturing) capturing = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>(true));
        const AudioClip clip = Constant(0.5f, 1.0f);
        EXPECT_EQ(clip.hasSamples(), c.kept);
        // The length is reported alike either way; only reading a sample tells them apart, as a
        // held-back clip gives zero.
        EXPECT_EQ(clip.samples(), withSamples.samples());
        EXPECT_FLOAT_EQ(clip.length(), withSamples.length());
        EXPECT_FLOAT_EQ(clip.Sample(10), c.kept ? withSamples.Sample(10) : 0.0f);
        // Synthesised clips too: the tones are not worked out, the loop's length stays.
        Sequencer seq(120.0f, 4);
        seq.AddNote(0.0f, 1.0f, Tone{}, 69.0f);
        const AudioClip loop = seq.TakeClip("loop", 0.5f);
        EXPECT_EQ(loop.hasSamples(), c.kept);
        EXPECT_EQ(loop.samples(), heardLoop.samples());
        EXPECT_FLOAT_EQ(loop.Sample(100), c.kept ? heardLoop.Sample(100) : 0.0f);
        if (silent) {
            Engine engine;
            silent->AttachTo(engine);
            Node* node = engine.scene().CreateNode("speaker");
            AudioSource* a = node->AddComponent<AudioSource>(silent.get());
            AudioSource* b = node->AddComponent<AudioSource>(silent.get());
            a->SetClip(&clip);
            b->SetClip(&withSamples);
            a->SetLoop(true);
            b->SetLoop(true);
            a->Play();
            b->Play();
            // 100 frames are about 1.67 s, so both one-second loops wrap once and the wrap is
            // compared too.
            for (int f = 0; f < 100; ++f)
                engine.RunFrame(1.0f / 60.0f);
            EXPECT_FLOAT_EQ(a->time(), b->time());
            EXPECT_TRUE(a->isPlaying());
            // The engine ends with this block but the system lives until the end of the pass, so
            // it has to let go first.
            silent->Detach();
        }
    }
    // Once the silent output is gone, clips are whole again.
    EXPECT_TRUE(Constant(0.5f, 1.0f).hasSamples());
}

} // namespace
} // namespace platform
