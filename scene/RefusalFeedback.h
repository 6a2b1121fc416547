// The short "not now" of a control that is switched off: it shakes, and a line under the screen's middle
// says why (not enough coins, what unlocks it) in the player's language, instead of nothing happening.
#pragma once

#include <string>

namespace platform {
class Node;
class UiText;
} // namespace platform

namespace scene {

class RefusalFeedback {
public:
    static constexpr float SHAKE_SECONDS = 0.35f;
    // Canvas units of the first swing; the swings fade out over the shake.
    static constexpr float SHAKE_DISTANCE = 14.0f;
    static constexpr float SHAKE_SWINGS_PER_SECOND = 14.0f;
    static constexpr float MESSAGE_SECONDS = 1.6f;

    // Where the reasons show: `view` (hidden until a refusal) holds the `label` they are written in.
    void SetView(platform::Node* view, platform::UiText* label);
    // `control` shakes; `englishReason` (translated here) shows, or nothing shows when it is null.
    void Refuse(platform::Node* control, const char* englishReason);
    // Moves the shake and the message on by `seconds` of real time. Allocates nothing.
    void Update(float seconds);

    const platform::Node* shaking() const { return m_control; }
    // How far the shaking control stands from its place now.
    float offset() const { return m_offset; }
    // The reason on screen, empty when none shows.
    const std::string& message() const;

private:
    void Settle();

    platform::Node* m_view = nullptr;
    platform::UiText* m_label = nullptr;
    platform::Node* m_control = nullptr;
    // The control's turns when its rest place was read: a turn of the screen mid-shake swaps it.
    int m_turns = 0;
    float m_baseX = 0.0f;
    float m_offset = 0.0f;
    float m_shakeTime = 0.0f;
    float m_messageTime = 0.0f;
};

} // namespace scene
