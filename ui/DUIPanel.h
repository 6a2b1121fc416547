// A screen panel: shows and hides at once or by sliding to a screen edge, fading and scaling.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/ui/UiGroupAlpha.h"
#include "ui/DUIAnimated.h"

namespace DynamicUI {

// Marks an enum field edited as a bit mask; carries the label to show.
class EnumFlagAttribute {
public:
    std::string enumName;

    EnumFlagAttribute() = default;
    explicit EnumFlagAttribute(std::string name) : enumName(std::move(name)) {}
};

class DUIPanel : public platform::Cloneable<DUIPanel, DUIAnimated> {
public:
    enum class Side { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    // Bit flags, any combination.
    enum class HideOptions : unsigned { None = 0, Position = 1, Scale = 2, Alpha = 4 };

    DUIPanel() = default;
    DUIPanel(const DUIPanel& other);

    Side hideSide() const { return m_hideSide; }
    void SetHideSide(Side side) { m_hideSide = side; }
    HideOptions hideOptions() const { return m_hideOptions; }
    void SetHideOptions(HideOptions options) { m_hideOptions = options; }

    using DUIAnimated::Init;
    void Init(DUICanvas* canvas) override;
    void OnAnimate(float curveValue) override;
    void OnAnimationStarted() override;

    void ResetPos();
    // True when every bit of `opt` is set.
    bool HasOption(HideOptions opt) const;
    glm::vec2 GetHiddenPos();
    glm::vec2 GetVisiblePos();
    void MoveToPosition(float v);
    void SetAlpha(float v);
    void ScaleToSize(float v);

    bool resetPositionOnLoad() const { return m_resetPositionOnLoad; }
    void SetResetPositionOnLoad(bool on) { m_resetPositionOnLoad = on; }
    glm::vec2 hiddenPosition() const { return m_hiddenPosition; }
    glm::vec2 visiblePosition() const { return m_visiblePosition; }
    platform::UiGroupAlpha* canvasGroup() const { return m_canvasGroup; }

protected:
    Side m_hideSide = Side::Top;
    bool m_resetPositionOnLoad = true;
    HideOptions m_hideOptions = HideOptions::None;
    platform::UiGroupAlpha* m_canvasGroup = nullptr;
    glm::vec2 m_hiddenPosition{0.0f};
    glm::vec2 m_visiblePosition{0.0f};
    glm::vec2 m_visibleScale{1.0f};
    glm::vec2 m_hiddenScale{0.0f};
    bool m_hasCanvasGroup = false;

public:
    // On reset, give the panel the canvas's size.
    bool scaleWithScreenSize = false;

private:
    platform::UiGroupAlpha* GroupAlpha();
};

constexpr DUIPanel::HideOptions operator|(DUIPanel::HideOptions a, DUIPanel::HideOptions b) {
    return static_cast<DUIPanel::HideOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr DUIPanel::HideOptions operator&(DUIPanel::HideOptions a, DUIPanel::HideOptions b) {
    return static_cast<DUIPanel::HideOptions>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

} // namespace DynamicUI
