// The animation clock of an element: start, advance by the real frame time, end and deactivate.
#include "ui/DUIAnimated.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "ui/DUICanvas.h"

namespace DynamicUI {

DUIAnimated::~DUIAnimated() {
    if (m_driver) m_driver->Forget(this);
}

void DUIAnimated::SetAnimationOptions(AnimationOptions options) {
    if (!(options.speed >= 0.0f && options.speed <= MAX_SPEED)) {
        platform::LogWarning("DUIAnimated: speed %.3f is outside [0, %.0f]; clamped",
                             static_cast<double>(options.speed), static_cast<double>(MAX_SPEED));
        options.speed = options.speed > MAX_SPEED ? MAX_SPEED : 0.0f;
    }
    m_animationOptions = std::move(options);
}

void DUIAnimated::Init(DUICanvas* canvas) {
    const bool first = !m_initialized;
    DUIElement::Init(canvas);
    // Elements built after their canvas collected its tree join its list here (at start-up, not per frame).
    if (first && canvas && !m_driver) canvas->Adopt(this);
}

void DUIAnimated::ShowWithAnimation() {
    if (m_visible) return;
    Show();
    StartAnimation();
}

void DUIAnimated::HideWithAnimation() {
    if (!m_visible) return;
    OnHide();
    m_visible = false;
    StartAnimation();
}

void DUIAnimated::StartAnimation() {
    if (!m_isActive) return;
    m_animTime = m_animationOptions.curveStart();
    OnAnimationStarted();
    m_isAnimating = true;
}

void DUIAnimated::ProcessAnimation(float delta) {
    if (!m_isAnimating) return;
    if (m_animTime <= m_animationOptions.curveEnd()) {
        m_animTime += m_animationOptions.speed * delta * 10.0f;
        OnAnimate(m_animationOptions.curve.Evaluate(m_animTime));
        return;
    }
    OnAnimationEnded();
    m_isAnimating = false;
    if (!m_visible && m_disableOnHide) SetActive(false);
}

} // namespace DynamicUI
