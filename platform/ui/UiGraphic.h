// The base of what the canvas draws (images, text labels): colour, enabled, raycast target, and a
// cross-fade of colour or alpha in real time, advanced by the canvas while the element is shown.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFade.h"

namespace platform {

struct UiEmitContext;

class UiGraphic : public Component {
public:
    Color color = Color::WHITE;
    // Takes touches on its rect (even when transparent or, for a text, empty).
    bool raycastTarget = true;
    // A disabled graphic draws nothing and takes no touches; its children are unaffected.
    bool enabled = true;

    float alpha() const { return color.a; }
    // Sets the alpha at once and stops a running fade.
    void SetAlpha(float a);
    void SetColor(const Color& c);

    // Fades alpha (or the whole colour) to `target` over `seconds` of real time; 0 s sets it at once.
    void CrossFadeAlpha(float target, float seconds);
    void CrossFadeColor(const Color& target, float seconds);
    bool fading() const { return m_fade.running(); }
    // The canvas, once a frame, with the unscaled frame time.
    void AdvanceFade(float realDeltaTime);

    // Set by a button or toggle from its state (pressed, disabled); multiplies the colour when drawn.
    Color tint = Color::WHITE;

    virtual void Emit(UiEmitContext& ctx, const RectTransform::Frame& frame, float groupAlpha) = 0;

protected:
    UiGraphic() = default;
    UiGraphic(const UiGraphic& other)
        : Component(other), color(other.color), raycastTarget(other.raycastTarget), enabled(other.enabled) {}
    Color DrawColor(float groupAlpha) const;

private:
    UiFade<Color> m_fade;
    bool m_fadeAlphaOnly = true;
};

} // namespace platform
