// An animated two-state switch drawn by one image: on a change it shrinks to nothing, swaps its picture
// at the midpoint and grows back; the change event is raised at the midpoint only.
#pragma once

#include "platform/math/Color.h"
#include "platform/ui/UiImageView.h"
#include "platform/ui/UiPointerEvent.h"
#include "platform/ui/UiSprite.h"
#include "ui/DUIAnimated.h"
#include "utilities/events/GameEvent.h"

namespace DynamicUI {

class DUIToggle : public platform::Cloneable<DUIToggle, DUIAnimated>, public platform::UiPointerHandler {
public:
    DUIToggle() = default;
    // Listeners are not copied; the image is re-pointed at the copy by OnCloned.
    DUIToggle(const DUIToggle& other);

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool value);
    HandyUtilities::Events::GameEvent<bool>& onToggleChange() { return m_onToggleChange; }
    HandyUtilities::Events::GameEvent<>& onClick() { return m_onClick; }

    using DUIAnimated::Init;
    void Init(DUICanvas* canvas) override;
    void OnAnimate(float curveValue) override;
    void OnCloned(const platform::CloneMap& map) override;

    void Toggle() { SetIsOn(!m_isOn); }
    void SetStateImmediatedly(bool isOn);
    void SetSprite();

    unsigned pointerEvents() const override { return platform::UI_POINTER_DOWN; }
    void OnPointerDown(const platform::UiPointerEvent&) override;

    // Set up by whoever builds the toggle, before it initialises.
    void SetUseAnimation(bool on) { m_useAnimation = on; }
    void SetToggleOnClick(bool on) { m_toggleOnClick = on; }
    void SetColors(const platform::Color& on, const platform::Color& off) {
        m_onColor = on;
        m_offColor = off;
    }
    void SetSprites(const platform::UiSprite& on, const platform::UiSprite& off) {
        m_onSprite = on;
        m_offSprite = off;
    }
    // The image that shows the state; the node's own image when none is set.
    void SetGraphic(platform::UiImageView* image) { m_toggleGraphic = image; }
    platform::UiImageView* graphic() const { return m_toggleGraphic; }

private:
    bool m_useAnimation = false;
    bool m_toggleOnClick = false;
    HandyUtilities::Events::GameEvent<bool> m_onToggleChange;
    HandyUtilities::Events::GameEvent<> m_onClick;
    platform::Color m_onColor = platform::Color::WHITE;
    platform::Color m_offColor = platform::Color::WHITE;
    bool m_isOn = false;
    platform::UiSprite m_onSprite;
    platform::UiSprite m_offSprite;
    platform::UiImageView* m_toggleGraphic = nullptr;
    bool m_scalingDown = false;
    bool m_pendingValue = false;
};

} // namespace DynamicUI
