// A picture an image shows: a texture and the part of it (an atlas region). Texture 0 is plain colour.
#pragma once

#include <glm/vec4.hpp>

namespace platform {

struct UiSprite {
    int texture = 0;
    // u0, v0 at the top left, u1, v1 at the bottom right.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    // For logs and look-ups; must outlive the sprite (a literal or a name kept by a sprite set).
    const char* name = "";
};

} // namespace platform
