// Mirrors the screens' plain control state onto the toolkit's widgets once a frame, after the game's
// updates and before the canvas draws: texts, alphas (faded as the state asks), colours, fills, active
// flags and interactability. It compares before it writes, so a quiet frame changes nothing and allocates
// nothing.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Behaviour.h"
#include "ui/UiStubs.h"

namespace platform {
class Node;
class RectTransform;
class UiImageView;
class UiSelectable;
class UiText;
} // namespace platform

namespace DynamicUI {
class DUIToggle;
}

class UiBinder : public platform::Cloneable<UiBinder, platform::Behaviour> {
public:
    UiBinder() = default;
    // Bindings point into one scene; a copy starts with none.
    UiBinder(const UiBinder& other) : Cloneable<UiBinder, platform::Behaviour>(other) {}

    // `alphaScale` scales the state's alpha (a shadow copy of a label draws fainter than the label).
    void Text(::UiText& state, platform::UiText& label, float alphaScale = 1.0f);
    void Image(::UiImage& state, platform::UiImageView& image);
    // A button's node follows `active`; its selectable (if any) follows `interactable`.
    void Button(::UiButton& state, platform::Node& node, platform::UiSelectable* selectable = nullptr);
    // The toggle follows the state without events; a player's flip writes the state first, then `changed`.
    void Toggle(::UiToggle& state, DynamicUI::DUIToggle& toggle, std::function<void(bool)> changed);
    void Active(const bool& state, platform::Node& node);
    // Anything else: called every frame.
    void Custom(std::function<void()> sync);

    void LateUpdate() override { Sync(); }
    void Sync();

private:
    struct TextBinding {
        ::UiText* state;
        platform::UiText* label;
        float alpha;
        float alphaScale;
    };
    struct ImageBinding {
        ::UiImage* state;
        platform::UiImageView* image;
        float alpha;
    };
    struct ButtonBinding {
        ::UiButton* state;
        platform::Node* node;
        platform::UiSelectable* selectable;
    };
    struct ToggleBinding {
        ::UiToggle* state;
        DynamicUI::DUIToggle* toggle;
    };
    struct ActiveBinding {
        const bool* state;
        platform::Node* node;
    };
    std::vector<TextBinding> m_texts;
    std::vector<ImageBinding> m_images;
    std::vector<ButtonBinding> m_buttons;
    std::vector<ToggleBinding> m_toggles;
    std::vector<ActiveBinding> m_actives;
    std::vector<std::function<void()>> m_custom;
};
