// The glitch screen effect: while this component's node is active, the frame is drawn with its colour
// channels split apart and its lines torn sideways (time-driven); switching the node off ends it.
#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {

class GlitchEffect : public Cloneable<GlitchEffect, Behaviour> {
public:
    // 0 draws the frame untouched; 1 is the full effect.
    float intensity = 1.0f;
};

} // namespace platform
