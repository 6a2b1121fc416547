// Sound: layers and slide in step from start-up, fades in game time, overlapping effects, the slide's pause
// and mute that leaves everything else running.
#include "services/SoundManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"
#include "scene/GameScene.h"
#include "services/SoundBank.h"
#include "tests/platform/audio/TestClips.h"

namespace {

using audio_test::Constant;
using platform::AudioSource;

// Clips made at the output rate need no resampling, so positions can be compared as exact sample
// counts: 30 frames of 1/60 s are RATE / 2 samples.
constexpr int RATE = platform::AudioSystem::OUTPUT_RATE;
// Exact in binary: speed 5 moves a layer by 0.125 a frame, so a fade from 0 to 0.5 is four frames.
constexpr float FADE_STEP = 0.025f;

// A bank of short clips with known samples: silent loops, so a measured peak is the effects' alone.
SoundBank TestBank() {
    SoundBank bank;
    // The loops last 4 s and the position checks stay within the first second, so no loop wraps
    // round and a position equals the time played.
    for (int i = 0; i < SoundManager::LAYER_COUNT; ++i)
        bank.soundLayers.push_back(Constant(0.0f, 4.0f, RATE, "layer" + std::to_string(i)));
    bank.sliding = Constant(0.0f, 4.0f, RATE, "sliding");
    // The effects have different levels, so a peak tells which of them sound: 0.2 for death, 0.3
    // for the coin and 0.5 for both, which is still below full scale.
    bank.death = Constant(0.2f, 0.5f, RATE, "death");
    bank.coin1 = Constant(0.3f, 0.5f, RATE, "coin1");
    bank.pillars.push_back(Constant(0.1f, 0.2f, RATE, "pillar0"));
    return bank;
}

class SoundManagerTest : public ::testing::Test {
protected:
    // Sets up everything SoundManager::Init needs but leaves that call to Start, so a test can
    // also try the manager before it. The main camera has to be in place by then because the
    // players are put on its node.
    SoundManagerTest() {
        platform::SetLogQuiet(true);
        audio.AttachTo(engine);
        camera = engine.scene().CreateNode("Main Camera")->AddComponent<platform::Camera>();
        platform::Camera::main = camera;
        platform::Node* hubNode = engine.scene().CreateNode("Game");
        game = hubNode->AddComponent<Game>();
        // The store is handed over before Init, so the game starts on the memory backend and
        // touches no real save.
        game->SetStore(&store);
        game->Init();
        sound = hubNode->AddComponent<SoundManager>();
        sound->audioSystem = &audio;
        sound->UseBank(bank);
    }
    // Runs before the members are destroyed, so the static camera pointer is cleared while the
    // camera still exists and never dangles into the next test.
    ~SoundManagerTest() override {
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }

    // Passes the mute setting through the user data. After this the loops are running, so
    // positions count from here.
    void Start(bool mute = false) {
        Game::userData().mute = mute;
        sound->Init(Game::userData().mute);
    }
    // Each frame advances real time by dt, and the clock's time scale then decides how much game
    // time that is.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(dt);
    }
    AudioSource& Layer(int i) { return *sound->soundLayersSources[static_cast<std::size_t>(i)]; }
    // Works on a copy, so adding the slide does not change the manager's own list of layers.
    std::vector<AudioSource*> Loops() {
        std::vector<AudioSource*> all = sound->soundLayersSources;
        all.push_back(sound->slideSource());
        return all;
    }
    // The loudest sample heard over the next frame.
    float PeakOfNextFrame() {
        // Drops the peak of earlier frames, so that only the coming frame is measured.
        backend().ResetPeak();
        Frames(1);
        return backend().peak();
    }
    // The cast is unchecked and holds because the audio member below is built with this backend
    // type.
    platform::NullAudioBackend& backend() {
        return static_cast<platform::NullAudioBackend&>(audio.backend());
    }

    // The players point at the clips in here and hold no copies. Members are destroyed in reverse
    // order, so being declared first keeps the bank alive until the engine and audio are gone.
    SoundBank bank = TestBank();
    platform::KeyValueStore store{std::make_unique<platform::MemoryStoreBackend>()};
    platform::Engine engine{3};
    // Mixes for real, so the peak tells what is heard; it goes before the engine, as in the game.
    platform::AudioSystem audio{std::make_unique<platform::NullAudioBackend>(true)};
    // These three belong to nodes in the engine's scene and must not be deleted here.
    platform::Camera* camera = nullptr;
    Game* game = nullptr;
    SoundManager* sound = nullptr;
};

// ---------------------------------------------------------------- start-up

TEST_F(SoundManagerTest, InitPutsEveryPlayerOnTheCameraAndOpensWithTheBeatAlone) {
    Start();
    std::vector<AudioSource*> players = Loops();
    players.push_back(sound->musicSource());
    players.push_back(sound->effectSource());
    for (AudioSource* p : players) {
        ASSERT_NE(p, nullptr);
        // The manager itself sits on the "Game" node, yet its players belong on the camera's node.
        EXPECT_EQ(p->nodePtr(), camera->nodePtr());
        EXPECT_TRUE(p->attached());
    }
    ASSERT_EQ(sound->soundLayersSources.size(), bank.soundLayers.size());
    for (std::size_t i = 0; i < bank.soundLayers.size(); ++i) {
        // Compares addresses, which shows that the player uses the bank's own clip.
        EXPECT_EQ(Layer(static_cast<int>(i)).clip(), &bank.soundLayers[i]);
        EXPECT_TRUE(Layer(static_cast<int>(i)).loop());
    }
    EXPECT_EQ(sound->slideSource()->clip(), &bank.sliding);
    EXPECT_TRUE(sound->slideSource()->loop());
    // The other layers are at volume 0, not stopped, so a later fade in brings them up already in
    // step.
    EXPECT_FLOAT_EQ(sound->layerVolumeOf(0), 1.0f);
    EXPECT_FLOAT_EQ(sound->layerVolumeOf(1), 0.0f);
    EXPECT_FLOAT_EQ(sound->layerVolumeOf(2), 0.0f);
    EXPECT_FLOAT_EQ(sound->volume(), 1.0f);
    EXPECT_FALSE(sound->musicSource()->isPlaying());
    EXPECT_TRUE(sound->slidePlaying());
}

// Muted at start-up or not, the loops run the same, so unmuting later joins them in step.
class SoundStartupTest : public SoundManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SoundStartupTest, LayersAndSlideStartTogetherAndStayInStep) {
    const bool mute = GetParam();
    Start(mute);
    Frames(30);
    for (AudioSource* loop : Loops()) {
        EXPECT_TRUE(loop->isPlaying());
        EXPECT_EQ(loop->mute(), mute);
        // 30 frames of 1/60 s are half a second. Muted loops must have moved just as far as
        // audible ones.
        EXPECT_EQ(loop->timeSamples(), RATE / 2);
    }
    EXPECT_EQ(sound->musicSource()->mute(), mute);
    EXPECT_EQ(sound->effectSource()->mute(), mute);
    // Changes nothing in the audible case, so both cases share the checks below: 45 frames in all,
    // or three quarters of a second.
    sound->Mute(false);
    Frames(15);
    for (AudioSource* loop : Loops()) {
        EXPECT_FALSE(loop->mute());
        EXPECT_EQ(loop->timeSamples(), RATE * 3 / 4);
    }
}

INSTANTIATE_TEST_SUITE_P(MuteSetting, SoundStartupTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the two cases readable names in place of bare indices.
                             return info.param ? "muted" : "audible";
                         });

// ---------------------------------------------------------------- fades

TEST_F(SoundManagerTest, FadesMoveALayerAtTheirSpeedInGameTimeAndEndOnTheTarget) {
    // One fade on one layer: its starting volume and direction, then the volume expected after the
    // given frames and whether the fade is still running.
    struct Case {
        const char* name;
        int layer;
        float from;
        bool in;
        float timeScale;
        int frames;
        float volume;
        bool running;
    };
    // At speed 5 a frame of 0.025 s moves the volume by 0.125. From 0, two frames give 0.25 and
    // four give 0.5, where a fade in ends. Fading out from 1 also gives 0.5 after four, but its
    // target is 0, so it runs on. At half time scale a frame moves 0.0625, so the same way takes
    // eight frames. The case with no frames shows that a fade already on target ends within the
    // call itself.
    const Case cases[] = {
        {"in from silence, halfway", 1, 0.0f, true, 1.0f, 2, 0.25f, true},
        {"in from silence takes 0.1 s", 1, 0.0f, true, 1.0f, 4, 0.5f, false},
        {"in already at layerVolume ends at once", 2, 0.5f, true, 1.0f, 0, 0.5f, false},
        {"in from above comes down to layerVolume", 0, 1.0f, true, 1.0f, 4, 0.5f, false},
        {"out from layerVolume takes 0.1 s", 2, 0.5f, false, 1.0f, 4, 0.0f, false},
        {"out from full is halfway after 0.1 s", 0, 1.0f, false, 1.0f, 4, 0.5f, true},
        {"half time scale, half the way", 1, 0.0f, true, 0.5f, 4, 0.25f, true},
        {"half time scale, twice as long", 1, 0.0f, true, 0.5f, 8, 0.5f, false},
        {"a stopped clock holds the fade", 1, 0.0f, true, 0.0f, 40, 0.0f, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases leave their fade running on purpose. It would pull on the next case's layer
        // and spoil the running check.
        sound->StopAllRoutines();
        Layer(c.layer).SetVolume(c.from);
        // The clock keeps its scale from case to case, so each case sets its own.
        engine.clock().SetTimeScale(c.timeScale);
        if (c.in)
            sound->FadeLayerIn(c.layer, 5.0f);
        else
            sound->FadeLayerOut(c.layer, 5.0f);
        Frames(c.frames, FADE_STEP);
        EXPECT_FLOAT_EQ(sound->layerVolumeOf(c.layer), c.volume);
        EXPECT_EQ(sound->RunningRoutines() > 0, c.running);
    }
}

TEST_F(SoundManagerTest, TwoFadesOnOneLayerEachPullTowardTheirOwnTarget) {
    struct Case {
        const char* name;
        float outSpeed;
        int frames;
        float volume;
        int running;
    };
    // Two frames of fading in bring the layer to 0.25. At equal speeds each frame then adds and
    // takes 0.125, so it stays there with both fades alive. With the fade out at speed 1 a frame
    // takes only 0.025, so the layer gains about 0.1 a frame and reaches 0.5 on the third. Coming
    // down alone then needs about 20 frames, well within the 40.
    const Case cases[] = {
        // Equal pulls cancel: neither reaches its target.
        {"out as fast as in", 5.0f, 4, 0.25f, 2},
        // The fade in arrives first and ends; the slower fade out then has the layer to itself.
        {"out slower than in", 1.0f, 40, 0.0f, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound->StopAllRoutines();
        Layer(1).SetVolume(0.0f);
        sound->FadeLayerIn(1, 5.0f);
        Frames(2, FADE_STEP);
        // A new fade does not replace the one already running on the layer, which is why two
        // routines are counted.
        sound->FadeLayerOut(1, c.outSpeed);
        Frames(c.frames, FADE_STEP);
        EXPECT_FLOAT_EQ(sound->layerVolumeOf(1), c.volume);
        EXPECT_EQ(sound->RunningRoutines(), c.running);
    }
}

TEST_F(SoundManagerTest, FadesThatCouldNeverEndAreRefusedWithAWarning) {
    struct Case {
        const char* name;
        int layer;
        float speed;
    };
    // Layers are numbered 0 to 2, so 3 is the first past the end. Not-a-number compares false with
    // everything, so a plain test for zero or less would let it through.
    const Case cases[] = {
        {"no such layer", 3, 5.0f},
        {"negative layer", -1, 5.0f},
        {"no speed", 1, 0.0f},
        {"negative speed", 1, -5.0f},
        {"speed not a number", 1, std::numeric_limits<float>::quiet_NaN()},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts the warning count from zero.
        platform::LogCapture log;
        sound->FadeLayerIn(c.layer, c.speed);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
        EXPECT_EQ(sound->RunningRoutines(), 0);
    }
    // Frames are run afterwards to show that no refused fade is at work on the layer.
    Frames(4, FADE_STEP);
    EXPECT_FLOAT_EQ(sound->layerVolumeOf(1), 0.0f);
}

// ---------------------------------------------------------------- effects

TEST_F(SoundManagerTest, EffectsOverlapAndPlayAtTheirVolumeTimesTheMasterVolume) {
    Start();
    sound->Play(sound->death, 1.0f);
    // Six frames are 0.1 s, so the 0.5 s death sound is still playing when the coin joins it.
    Frames(6);
    sound->Play(sound->coin1, 1.0f);
    EXPECT_EQ(sound->effectSource()->playingOneShots(), 2);
    EXPECT_NEAR(PeakOfNextFrame(), 0.2f + 0.3f, audio_test::PCM_STEP);
    // With the frame just measured, the coin has now had 31 frames, slightly more than its 0.5 s,
    // and the death sound is older still.
    Frames(30);
    EXPECT_EQ(sound->effectSource()->playingOneShots(), 0);

    struct Case {
        float master;
        float volume;
        float peak;
    };
    // The coin's level is 0.3, so the peak is 0.3 times both volumes: with 0.5 and 0.5 it is
    // 0.075.
    const Case cases[] = {{1.0f, 1.0f, 0.3f}, {1.0f, 0.5f, 0.15f}, {0.5f, 0.5f, 0.075f}, {0.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "master " << c.master << ", volume " << c.volume);
        sound->SetVolume(c.master);
        // Ends the coin of the previous case, which would otherwise add to the measured peak.
        sound->effectSource()->Stop();
        sound->Play(sound->coin1, c.volume);
        EXPECT_FLOAT_EQ(sound->lastEffectVolume(), c.master * c.volume);
        EXPECT_NEAR(PeakOfNextFrame(), c.peak, audio_test::PCM_STEP);
    }
}

TEST_F(SoundManagerTest, PlayOfAMissingOrEmptyClipWarnsAndPlaysNothing) {
    struct Case {
        const char* name;
        SoundClip clip;
    };
    Start();
    // The test bank leaves teleport empty.
    const Case cases[] = {{"no clip", nullptr}, {"an empty clip", sound->teleport}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        sound->Play(c.clip, 1.0f);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
        EXPECT_EQ(sound->effectSource()->playingOneShots(), 0);
    }
    // A missing clip is reported once, not on every call.
    platform::LogCapture log;
    // The first case above has already used up the one warning for a missing clip.
    sound->Play(nullptr, 1.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

// ---------------------------------------------------------------- slide and mute

TEST_F(SoundManagerTest, PauseSlideHoldsItsPlaceAndPlaySlideGoesOnFromThere) {
    Start();
    Frames(30);
    sound->PauseSlide();
    EXPECT_FALSE(sound->slidePlaying());
    Frames(30);
    // The slide stayed at half a second through 30 more frames, while the layer below went on to a
    // full second. From here on the two are no longer in step.
    EXPECT_EQ(sound->slideSource()->timeSamples(), RATE / 2);
    // The music does not wait for the slide.
    EXPECT_EQ(Layer(0).timeSamples(), RATE);
    sound->PlaySlide();
    EXPECT_TRUE(sound->slidePlaying());
    Frames(15);
    EXPECT_EQ(sound->slideSource()->timeSamples(), RATE * 3 / 4);
    // A resume of a slide that is already playing changes nothing.
    sound->PlaySlide();
    // The position must not jump back to the start, as it would if the clip were played afresh.
    EXPECT_EQ(sound->slideSource()->timeSamples(), RATE * 3 / 4);
}

TEST_F(SoundManagerTest, PlaySlideStartsASlideThatWasStopped) {
    Start();
    Frames(30);
    // Stops the player directly, without the manager. Unlike a pause this gives up the position.
    sound->slideSource()->Stop();
    sound->PlaySlide();
    EXPECT_TRUE(sound->slidePlaying());
    Frames(15);
    // 15 frames are a quarter of a second, counted from the clip's beginning and not from where it
    // was stopped.
    EXPECT_EQ(sound->slideSource()->timeSamples(), RATE / 4);
}

TEST_F(SoundManagerTest, MuteSilencesEverythingButLeavesVolumesPositionsAndFadesAlone) {
    Start();
    sound->FadeLayerIn(2, 5.0f);
    // The fade stands at 0.25 here, so it is halfway when the mute comes.
    Frames(2, FADE_STEP);
    sound->Mute(true);
    sound->Play(sound->coin1, 1.0f);
    EXPECT_FLOAT_EQ(PeakOfNextFrame(), 0.0f);
    for (AudioSource* loop : Loops())
        EXPECT_TRUE(loop->mute());
    // Together with the measured frame this is enough to take the fade to 0.5, so it finishes
    // while muted.
    Frames(3, FADE_STEP);
    sound->Mute(false);
    EXPECT_FALSE(sound->muted());
    for (AudioSource* loop : Loops()) {
        EXPECT_FALSE(loop->mute());
        // Comparing with layer 0 shows that the mute let no loop fall behind.
        EXPECT_EQ(loop->timeSamples(), Layer(0).timeSamples());
    }
    EXPECT_FLOAT_EQ(sound->layerVolumeOf(0), 1.0f);
    EXPECT_FLOAT_EQ(sound->layerVolumeOf(1), 0.0f);
    EXPECT_FLOAT_EQ(sound->layerVolumeOf(2), 0.5f);
    EXPECT_EQ(sound->RunningRoutines(), 0);
    // The coin went on under the mute and is still heard.
    EXPECT_NEAR(PeakOfNextFrame(), 0.3f, audio_test::PCM_STEP);
}

// Start is not called here, so the manager has its bank but has not been initialised.
TEST_F(SoundManagerTest, CallsBeforeInitAreSafeAndAnEarlyMuteIsKept) {
    sound->Mute(true);
    sound->Play(sound->coin1, 1.0f);
    sound->PlaySlide();
    sound->PauseSlide();
    sound->FadeLayerIn(1, 5.0f);
    EXPECT_FALSE(sound->slidePlaying());
    EXPECT_FLOAT_EQ(sound->layerVolumeOf(1), 0.0f);
    EXPECT_TRUE(sound->muted());
    // The engine must also be able to run frames with the manager in this state.
    Frames(2);
}

// ---------------------------------------------------------------- the composed game

TEST(SoundInTheGameTest, TheComposedGamePlaysTheBankOnTheCameraAndTearsDownCleanly) {
    platform::SetLogQuiet(true);
    {
        scene::GameScene game(scene::GameSceneOptions{});
        SoundManager& sound = *game.hub().sound;
        ASSERT_TRUE(sound.initialised());
        ASSERT_EQ(sound.soundLayersSources.size(), game.soundBank().soundLayers.size());
        EXPECT_EQ(sound.slideSource()->clip(), &game.soundBank().sliding);
        EXPECT_EQ(sound.coin1, &game.soundBank().coin1);
        EXPECT_EQ(sound.slideSource()->nodePtr(), game.hub().camera->nodePtr());
        // The scene may have moved the loops on already, so the test measures the advance from
        // here. Using layer 0's position for every layer also checks that they are in step.
        const int before = sound.soundLayersSources[0]->timeSamples();
        for (int i = 0; i < 30; ++i)
            game.Step();
        for (AudioSource* layer : sound.soundLayersSources) {
            EXPECT_TRUE(layer->attached());
            EXPECT_TRUE(layer->isPlaying());
            EXPECT_EQ(layer->timeSamples(), before + RATE / 2);
        }
    }
    // The block above has destroyed the scene and its camera, so the static pointer is cleared for
    // the tests that follow.
    platform::Camera::main = nullptr;
    platform::SetLogQuiet(false);
}

} // namespace
