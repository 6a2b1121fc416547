// What leaves the mixer over the start menu and over whole autopilot runs: every music layer, the slide
// loop and the effects together stay below −1 dBFS, and the mix is not simply silent.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "run/Autopilot.h"
#include "scene/GameScene.h"

namespace scenario_test {
namespace {

constexpr float STEP = 1.0f / 60.0f;
// −1 dBFS.
const float HEADROOM_PEAK = std::pow(10.0f, -1.0f / 20.0f);

struct MixCase {
    const char* name;
    bool run;
    bool endless;
    float seconds;
};

float Dbfs(float peak) {
    return peak > 0.0f ? 20.0f * std::log10(peak) : -INFINITY;
}

TEST(MixHeadroomTest, TheMixPeaksBelowMinusOneDbfsWithEverythingPlaying) {
    const MixCase cases[] = {
        // The music's layers are all in after about five seconds of the menu.
        {"start menu", false, true, 14.0f},
        {"endless run", true, true, 45.0f},
        {"level run", true, false, 45.0f},
    };
    platform::SetLogQuiet(true);
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::NullAudioBackend* device = nullptr;
        scene::GameSceneOptions options;
        options.seed = 5;
        options.audioBackend = [&device]() -> std::unique_ptr<platform::AudioBackend> {
            auto made = std::make_unique<platform::NullAudioBackend>(true);
            device = made.get();
            return made;
        };
        auto game = std::make_unique<scene::GameScene>(options);
        ASSERT_NE(device, nullptr);
        Autopilot pilot(Autopilot::Skill::Perfect, 5);
        game->Step(STEP);
        if (c.run) {
            Game::userData().endlessMode = c.endless;
            Game::userData().completedTutorial = true;
            Game::StartRun();
        }
        const int frames = static_cast<int>(c.seconds / STEP);
        for (int i = 0; i < frames; ++i) {
            if (c.run) pilot.Think(game->engine(), game->controller());
            game->Step(STEP);
        }
        const float peak = device->peak();
        EXPECT_LT(peak, HEADROOM_PEAK) << "peak " << Dbfs(peak) << " dBFS";
        EXPECT_GT(peak, 0.05f) << "the mix is all but silent: peak " << Dbfs(peak) << " dBFS";
        std::printf("%s: peak %.2f dBFS, limiter gain now %.3f\n", c.name, static_cast<double>(Dbfs(peak)),
                    static_cast<double>(game->audio().limiter().gain()));
        game.reset();
        platform::Camera::main = nullptr;
    }
    platform::SetLogQuiet(false);
}

} // namespace
} // namespace scenario_test
