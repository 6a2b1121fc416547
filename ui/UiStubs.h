// The screens' state of each control as plain data: the screens write it, tests read it, and UiBinder
// mirrors it onto the toolkit's widgets once a frame.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "ui/DUIPanel.h"

// A text label.
struct UiText {
    std::string text;
    int fontSize = 0;
    float alpha = 1.0f;
    bool active = true;
    // How long the widget takes (real time) to reach a new alpha; 0 is at once.
    float fadeSeconds = 0.0f;
};

// An image: `enabled` is the component, `active` its object.
struct UiImage {
    bool enabled = true;
    bool active = true;
    float fillAmount = 1.0f;
    platform::Color color = platform::Color::WHITE;
    float fadeSeconds = 0.0f;
};

struct UiButton {
    bool active = true;
    bool interactable = true;
};

struct UiToggle {
    bool isOn = false;
    bool active = true;
};

// A screen: a panel of the panel framework. Screens are initialised by the screen director, not when their
// node is made, because they read the saved record the hub loads later.
class ScreenPanel : public DynamicUI::DUIPanel {
public:
    using DUIPanel::Init;
    bool visible() const { return isVisible(); }

protected:
    ScreenPanel() { m_initializeOnAwake = false; }
    ScreenPanel(const ScreenPanel& other) : DynamicUI::DUIPanel(other) {}
};
