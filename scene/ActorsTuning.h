// Tuning of the run actors around the path, read from assets/actors.json: the ground, the route line, the
// particle effects and the high-score flag. The defaults are the shipped values.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace scene {

struct EffectTuning {
    platform::ParticleSettings settings;
    int capacity = platform::ParticleSystem::DEFAULT_CAPACITY;
    platform::MeshKind mesh = platform::MeshKind::Sphere;
    bool billboard = true;
};

struct ActorsTuning {
    ActorsTuning();

    // The ground: square tiles this wide, their top at this world height, this thick.
    float groundTileSize = 60.0f;
    float groundTop = -10.0f;
    float groundThickness = 1.0f;
    platform::Color groundColor;
    platform::Color groundFarColor;

    // The previous attempt's route.
    float trajectoryMinDistance = 0.5f;
    float trajectoryWidth = 0.12f;
    platform::Color trajectoryColor;

    EffectTuning turnSplash;
    EffectTuning killSplash;
    EffectTuning coinSplash;
    EffectTuning confetti;
    EffectTuning playerTrail;

    float flagDropHeight = 10.0f;
    float flagRotationSpeed = 180.0f;
    platform::Color flagColor;
    platform::Color flagTextColor;
    float flagTextSize = 0.6f;
    // The fall (0 at the drop height, 1 at the target) and the height scale after landing, with their speeds.
    platform::AnimationCurve flagFall;
    float flagFallSpeed = 1.5f;
    platform::AnimationCurve flagScale;
    float flagScaleSpeed = 3.0f;
    int numberCapacity = 20;
    float numberSpacing = 1.0f;
    // Width of each digit mesh "digit_0" .. "digit_9", index = digit.
    std::array<float, 10> digitWidths{};
};

// Reads the text over `out`'s values; each missing or unusable value is logged and keeps its default.
// False when the text is not a JSON object at all (then `out` is untouched).
bool ParseActorsTuning(std::string_view text, ActorsTuning& out);
// The tuning of a file; the built-in values (logged) when it cannot be read.
ActorsTuning LoadActorsTuning(const std::string& file);

} // namespace scene
