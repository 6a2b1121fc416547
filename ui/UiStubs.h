// Stand-ins for the UI toolkit's widgets and panels until it lands: plain data the screens write and tests
// read.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

// A text label.
struct UiText {
    std::string text;
    int fontSize = 0;
    float alpha = 1.0f;
    bool active = true;
};

// An image: `enabled` is the component, `active` its object.
struct UiImage {
    bool enabled = true;
    bool active = true;
    float fillAmount = 1.0f;
    platform::Color color = platform::Color::WHITE;
};

struct UiButton {
    bool active = true;
    bool interactable = true;
};

struct UiToggle {
    bool isOn = false;
    bool active = true;
};

// A screen: shown while its node is active. The panel framework replaces this with animated panels.
class ScreenPanel : public platform::Behaviour {
public:
    // Once, by the screen director at start-up.
    virtual void Init() {}
    virtual void Show() { node().SetActive(true); }
    virtual void Hide() { node().SetActive(false); }
    void ShowWithAnimation() {
        ++m_animatedShows;
        Show();
    }
    void HideWithAnimation() {
        ++m_animatedHides;
        Hide();
    }
    bool visible() const { return nodePtr() && node().activeSelf(); }
    int animatedShows() const { return m_animatedShows; }
    int animatedHides() const { return m_animatedHides; }

protected:
    ScreenPanel() = default;
    ScreenPanel(const ScreenPanel& other) : platform::Behaviour(other) {}

private:
    int m_animatedShows = 0;
    int m_animatedHides = 0;
};
