// An element with a show/hide animation played along a curve in real time by its canvas.
#pragma once

#include "platform/math/AnimationCurve.h"
#include "ui/DUIElement.h"

namespace DynamicUI {

class DUIAnimated : public DUIElement {
public:
    struct AnimationOptions {
        // The upper bound offered when the speed is edited.
        static constexpr float MAX_SPEED = 10.0f;

        platform::AnimationCurve curve;
        float speed = 0.5f;

        AnimationOptions() : curve(platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}
        AnimationOptions(platform::AnimationCurve curve_, float speed_)
            : curve(std::move(curve_)), speed(speed_) {}

        float curveStart() const { return curve.StartTime(); }
        float curveEnd() const { return curve.EndTime(); }
    };
    static constexpr float MAX_SPEED = AnimationOptions::MAX_SPEED;

    DUIAnimated() = default;
    ~DUIAnimated() override;

    virtual void OnAnimate(float /*curveValue*/) {}
    virtual void OnAnimationEnded() {}
    virtual void OnAnimationStarted() {}

    bool isAnimating() const { return m_isAnimating; }
    AnimationOptions& animationOptions() { return m_animationOptions; }
    const AnimationOptions& animationOptions() const { return m_animationOptions; }
    // A speed outside [0, MAX_SPEED] is clamped with a log line.
    void SetAnimationOptions(AnimationOptions options);

    using DUIElement::Init;
    void Init(DUICanvas* canvas) override;

    void ShowWithAnimation();
    void HideWithAnimation();
    // Called by the canvas once a frame with the real frame time.
    void ProcessAnimation(float delta);

protected:
    DUIAnimated(const DUIAnimated& other) : DUIElement(other), m_animationOptions(other.m_animationOptions) {}

    void StartAnimation();

    AnimationOptions m_animationOptions;
    bool m_isAnimating = false;
    float m_animTime = 0.0f;

private:
    friend class DUICanvas;
    // The canvas whose list holds this element, told when the element goes away.
    DUICanvas* m_driver = nullptr;
};

} // namespace DynamicUI
