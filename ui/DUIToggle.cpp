// Toggle state changes: immediate, or swapped at the midpoint of the shrink-and-grow animation.
#include "ui/DUIToggle.h"

#include <glm/vec3.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

namespace DynamicUI {

// Switches a two-state control and redraws its image. Init finds the image and draws the current
// state; SetIsOn then either changes the state at once or starts the animation and keeps the new
// value in m_pendingValue, which OnAnimate applies halfway. Until that moment isOn() still gives
// the old state.
DUIToggle::DUIToggle(const DUIToggle& other)
    : Cloneable<DUIToggle, DUIAnimated>(other), UiPointerHandler(), m_useAnimation(other.m_useAnimation),
      m_toggleOnClick(other.m_toggleOnClick), m_onToggleChange(), m_onClick(), m_onColor(other.m_onColor),
      m_offColor(other.m_offColor), m_isOn(other.m_isOn), m_onSprite(other.m_onSprite),
      m_offSprite(other.m_offSprite), m_toggleGraphic(other.m_toggleGraphic) {}

void DUIToggle::OnCloned(const platform::CloneMap& map) {
    // The copied pointer still refers to the source's image until it is remapped here.
    m_toggleGraphic = map.Remap(m_toggleGraphic);
}

void DUIToggle::Init(DUICanvas* canvas) {
    DUIAnimated::Init(canvas);
    if (!m_toggleGraphic && nodePtr()) m_toggleGraphic = node().GetComponent<platform::UiImageView>();
    if (!m_toggleGraphic && nodePtr())
        platform::LogWarning("DUIToggle: '%s' has no image to show its state", node().name().c_str());
    SetSprite();
}

void DUIToggle::SetSprite() {
    if (!m_toggleGraphic) return;
    m_toggleGraphic->sprite = m_isOn ? m_onSprite : m_offSprite;
    m_toggleGraphic->SetColor(m_isOn ? m_onColor : m_offColor);
}

void DUIToggle::SetIsOn(bool value) {
    if (value == m_isOn) return;
    if (!m_useAnimation) {
        m_isOn = value;
        SetSprite();
        m_onToggleChange.RaiseEvent(m_isOn);
        return;
    }
    StartAnimation();
    m_scalingDown = true;
    m_pendingValue = value;
}

void DUIToggle::OnAnimate(float curveValue) {
    float s = 0.0f;
    if (curveValue < 0.5f) {
        s = 0.5f - curveValue;
    } else {
        // The flag makes the swap and its event happen once per animation, on the first step at or
        // past 0.5.
        if (m_scalingDown) {
            m_scalingDown = false;
            m_isOn = m_pendingValue;
            SetSprite();
            m_onToggleChange.RaiseEvent(m_isOn);
        }
        s = curveValue - 0.5f;
    }
    // Curve 0 gives scale 1, 0.25 gives 0.5, 0.5 gives 0, and 1 gives 1 again.
    if (nodePtr()) node().SetLocalScale({2.0f * s, 2.0f * s, 0.0f});
}

// Raises no change event, unlike SetIsOn.
void DUIToggle::SetStateImmediatedly(bool isOn) {
    m_isOn = isOn;
    SetSprite();
}

void DUIToggle::OnPointerDown(const platform::UiPointerEvent&) {
    m_onClick.RaiseEvent();
    if (m_toggleOnClick) SetIsOn(!m_isOn);
}

} // namespace DynamicUI
