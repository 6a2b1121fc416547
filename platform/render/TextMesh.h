// A short text drawn in the world with the built-in stroke font (a title, a score on a flag).
//
// The text lies in the node's local x-y plane, reading along +x and facing -z (like a Quad). Each stroke is
// drawn as a thin box, so every text of one material shares one instanced batch. The text lives in a fixed
// buffer: changing it never allocates.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Material;

// One stroke of a laid text: a box of `size` at `center`, turned by `angle` radians about z.
struct TextStroke {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float angle = 0.0f;
};

class TextMesh : public Cloneable<TextMesh, Behaviour> {
public:
    static constexpr int MAX_LENGTH = 63;
    enum class Alignment { Left, Center, Right };

    // Shared; its "_Color" times `color` is the text's colour.
    Material* material = nullptr;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Cap height of a line at scale 1.
    float characterSize = 1.0f;
    // Stroke thickness and extrusion depth, in shares of the cap height.
    float strokeWidth = 0.16f;
    float depth = 0.16f;
    // Distance between the bases of two lines, in cap heights.
    float lineSpacing = 1.6f;
    // Where the node's origin sits on each line; lines are centred on it vertically as a block.
    Alignment alignment = Alignment::Center;
    bool castShadows = false;
    int sortingOrder = 0;

    // Longer text is cut to MAX_LENGTH characters (logged). '\n' starts a new line.
    void SetText(std::string_view text);
    void SetNumber(int value);
    std::string_view text() const { return {m_text.data(), static_cast<std::size_t>(m_length)}; }
    unsigned version() const { return m_version; }

    // Size of the laid text in local units (x: the widest line, y: the block of lines).
    float Width() const;
    float Height() const;

    // The stroke boxes of the laid text in the node's local frame, written into `out`; returns how many
    // (at most out.size()).
    int Strokes(std::span<TextStroke> out) const;

private:
    int LineCount() const;

    std::array<char, MAX_LENGTH + 1> m_text{};
    int m_length = 0;
    unsigned m_version = 0;
};

} // namespace platform
