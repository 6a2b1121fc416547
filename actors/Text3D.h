// A short line of text drawn as a mesh in the world (the flag's score), in the node's local x-y plane
// facing -z. The renderer lays the glyphs; this keeps the text without allocating.
#pragma once

#include <array>
#include <string_view>

#include "platform/scene/Behaviour.h"

namespace platform {
class Material;
} // namespace platform

class Text3D : public platform::Cloneable<Text3D, platform::Behaviour> {
public:
    static constexpr int MAX_LENGTH = 31;
    enum class Alignment { Left, Center, Right };

    // Shared; its colour is the text's colour.
    platform::Material* material = nullptr;
    // World height of a line at scale 1.
    float characterSize = 1.0f;
    Alignment alignment = Alignment::Center;

    // Longer text is cut to MAX_LENGTH characters (logged).
    void SetText(std::string_view text);
    // The decimal form of `value`.
    void SetNumber(int value);
    std::string_view text() const { return {m_text.data(), static_cast<std::size_t>(m_length)}; }
    // Bumped on every change, so the renderer rebuilds the glyphs only when needed.
    unsigned version() const { return m_version; }

private:
    std::array<char, MAX_LENGTH + 1> m_text{};
    int m_length = 0;
    unsigned m_version = 0;
};
