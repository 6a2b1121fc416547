// A life coin's face: turned to the camera every frame so it never shows its thin edge, its shine turning
// with the coin's spin, and not drawn while it would sit under the score box at the top of the screen.
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.h"

namespace platform {
class MeshRenderer;
}

class CoinFace : public platform::Cloneable<CoinFace, platform::Behaviour> {
public:
    // Where the score box sits, as fractions of the screen from its top left: x0, y0, x1, y1. The box is the
    // interface's; a coin keeps clear of this stretch of the screen whatever the box itself draws.
    glm::vec4 keepOut{0.32f, 0.12f, 0.68f, 0.35f};
    // The face's radius with its glow, so no part of it shows under the box.
    float radius = 0.55f;
    // Turns in the face's plane with the coin's spin; may be null.
    platform::Node* shine = nullptr;
    // Hidden together while under the box: the disc, its glow and its shine.
    std::array<platform::MeshRenderer*, 3> parts{};

    void OnCloned(const platform::CloneMap& map) override;
    void LateUpdate() override;

    // Whether a coin at `viewport` (fractions of the screen from the top left), `halfSize` across and high
    // in the same fractions, overlaps the box.
    bool UnderTheScoreBox(glm::vec2 viewport, glm::vec2 halfSize) const;
};
