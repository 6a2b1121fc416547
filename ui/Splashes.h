// A paint-splash burst: ten copies of a splash picture pop out around their place in the hub's paint
// colour, each after its own delay, grow, fade, and are gone three seconds after the burst's first frame.
#pragma once

#include <array>

#include "platform/scene/Behaviour.h"
#include "utilities/random/RandomFloatRange.h"
#include "utilities/time/Timer.h"

namespace platform {
class UiImageView;
}

class Splashes : public platform::Cloneable<Splashes, platform::Behaviour> {
public:
    static constexpr int COUNT = 10;
    static constexpr float PREPARE_AFTER = 3.0f;

    struct Splash {
        platform::UiImageView* sprite = nullptr;
        HandyUtilities::Timer delay{1.0f};
        float speed = 10.0f;
        float scale = 1.0f;
        bool ready = false;
        float duration = 0.0f;
    };

    // The splash picture, set up with the scene; hidden once the copies exist.
    platform::UiImageView* splashTemplate = nullptr;
    std::array<Splash, COUNT> splashes{};
    bool active = false;
    HandyUtilities::Timer splashTimer{1.0f, false};
    HandyUtilities::RandomFloatRange speedRange{6.0f, 12.0f};
    HandyUtilities::RandomFloatRange scaleRange{0.6f, 1.4f};
    HandyUtilities::RandomFloatRange delayRange{0.0f, 0.25f};
    HandyUtilities::RandomFloatRange durationRange{0.4f, 0.9f};
    HandyUtilities::RandomFloatRange positionRange{-120.0f, 120.0f};

    Splashes() = default;
    // Copies make their own splashes when they first run.
    Splashes(const Splashes& other);

    void Start() override;
    void Update() override;
    void PerformSplash();
    void Prepare();

private:
    bool m_made = false;
    bool m_prepareScheduled = false;
};
