// A group alpha: multiplies the alpha of everything below it, and can make its subtree not interactable
// or let touches pass through it. Panels fade with it.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UiFade.h"

namespace platform {

class UiGroupAlpha : public Cloneable<UiGroupAlpha, Component> {
public:
    float alpha = 1.0f;
    // False: buttons and toggles below ignore touches (and show disabled).
    bool interactable = true;
    // False: nothing below takes touches; they reach what lies underneath.
    bool blocksRaycasts = true;

    UiGroupAlpha() = default;
    UiGroupAlpha(const UiGroupAlpha& other)
        : Cloneable<UiGroupAlpha, Component>(other), alpha(other.alpha), interactable(other.interactable),
          blocksRaycasts(other.blocksRaycasts) {}

    // Fades `alpha` to `target` over `seconds` of real time (0 s: at once).
    void CrossFade(float target, float seconds);
    bool fading() const { return m_fade.running(); }
    void AdvanceFade(float realDeltaTime);

private:
    UiFade<float> m_fade;
};

} // namespace platform
