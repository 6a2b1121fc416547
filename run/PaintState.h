// The paint the player leaves: the strip growing on the path's top and the drips down its side, with the
// drips' random ranges and the fixed pool of markers they shape.
#pragma once

#include <vector>

#include "platform/math/AnimationCurve.h"
#include "utilities/random/RandomFloatRange.h"

namespace platform {
class Node;
}

struct PaintState {
    // Random ranges of new drips.
    struct SpillSettings {
        HandyUtilities::RandomFloatRange length{2.0f, 6.0f};
        HandyUtilities::RandomFloatRange speed{1.0f, 2.0f};
        HandyUtilities::RandomFloatRange width{0.5f, 1.5f};
    };
    // One spill marker: its root, the drip's body (child 0) and the drop at its end (child 1).
    struct SpillTransform {
        platform::Node* transfrom = nullptr;
        platform::Node* quad = nullptr;
        platform::Node* circle = nullptr;
    };
    // A live drip; the run loop advances it.
    struct Spill {
        Spill() = default;
        Spill(float dripLength, float dripSpeed, float dripWidth, int markerIndex)
            : length(dripLength), speed(dripSpeed), width(dripWidth), index(markerIndex) {}

        float length = 0.0f;
        // Timer rate per second.
        float speed = 0.0f;
        // Along the path.
        float width = 0.0f;
        // The marker in spillTransformPool it shapes.
        int index = 0;

        // Grows the drip one step on `t` and returns its new state; a drip whose timer reached 1 stays as
        // it is.
        Spill Update(float delta, const platform::AnimationCurve& curve, const SpillTransform& t) const;
        float timer() const { return m_timer; }

    private:
        float m_timer = 0.0f;
    };

    SpillSettings spillSettings;
    platform::AnimationCurve spillCurve = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<SpillTransform> spillTransformPool;
    int spillOrder = 0;
    std::vector<Spill> spills;
    platform::Node* currentPaint = nullptr;
    float paintStartPoint = 0.0f;
    float currentPaintLocalX = 0.0f;
    float lastSpillXpos = 0.0f;
};
