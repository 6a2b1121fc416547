// A soft shadow on the path under a player or an obstacle: it stays flat on the path's top whatever its
// caster does, shrinks as the caster rises and is gone once it falls below the path.
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace platform {
class MeshRenderer;
}

class ContactShadow : public platform::Cloneable<ContactShadow, platform::Behaviour> {
public:
    // Above the path's top (y = 0) and the paint on it, so the shadow never fights them for the same depth.
    static constexpr float LIFT = 0.015f;

    // Its size on the path while the caster rests there (x along the caster's heading, z across).
    glm::vec3 size{1.0f, 1.0f, 1.0f};
    // The caster's own height when it rests on the path.
    float restHeight = 0.0f;
    // Risen this far, the shadow is at its smallest; farther, it is gone.
    float fadeHeight = 2.5f;
    platform::MeshRenderer* renderer = nullptr;

    void OnCloned(const platform::CloneMap& map) override;
    void LateUpdate() override;
};
