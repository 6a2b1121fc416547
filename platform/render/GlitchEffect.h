// The glitch screen effect: while this component's node is active, the frame is drawn with its colour
// channels split apart and its lines torn sideways (time-driven); switching the node off ends it. For
// players who ask for calm motion it is a plain fade of the picture instead.
#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {

class GlitchEffect : public Cloneable<GlitchEffect, Behaviour> {
public:
    // How long the plain fade takes to come in; real time, so a stopped clock does not hold it.
    static constexpr float FADE_SECONDS = 0.35f;

    // 0 draws the frame untouched; 1 is the full effect.
    float intensity = 1.0f;
    // A steady fade in place of the tearing: nothing moves or changes but the fade coming in.
    bool plainFade = false;

    void OnEnable() override { m_shownFor = 0.0f; }
    void Update() override;
    // The strength the frame is drawn with now: `intensity`, faded in when `plainFade`.
    float Strength() const;

private:
    float m_shownFor = 0.0f;
};

} // namespace platform
