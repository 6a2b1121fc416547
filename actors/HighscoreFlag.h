// The flag that would mark the player's best score on the path: a 3D text with the score, a fall into place
// along a curve, then a curve on its height scale. Its loose physics parts remember their rest poses so it
// can be put back together. This game never places it: the run controller parks it at every restart.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "actors/RigidbodyPos.h"
#include "platform/base/InplaceFunction.h"
#include "platform/scene/Behaviour.h"
#include "utilities/animation/CurvedAnimation.h"

namespace platform {
class Node;
} // namespace platform

class Number3D;
class Text3D;

class HighscoreFlag : public platform::Cloneable<HighscoreFlag, platform::Behaviour> {
public:
    using Action = platform::InplaceFunction<void()>;

    // Far below the play area.
    static constexpr float PARK_Y = -1000.0f;

    HighscoreFlag();
    // A copy keeps the settings; its poses are recorded again by its own Init.
    HighscoreFlag(const HighscoreFlag& other);

    // ---- settings of the scene ----
    // The fall: 0 is the drop height, 1 the target height.
    HandyUtilities::CurvedAnimation anim;
    // After landing: the height scale of flagRoot.
    HandyUtilities::CurvedAnimation scaleAnim;
    Number3D* number = nullptr;
    float rotationSpeed = 180.0f;
    float dropHeight = 10.0f;
    // Shows the score.
    Text3D* textMesh = nullptr;

    // ---- state ----
    // textMesh's node, set by Init: the part scaleAnim stretches.
    platform::Node* flagRoot = nullptr;
    // While true the flag does nothing per frame.
    bool dropped = false;

    // Run controller start-up: finds the text's node and records the rest pose of every physics part.
    void Init();
    // Run controller restart: every part back in place, the flag parked at (0, PARK_Y, 0).
    void Hide();
    // Shows `score` in decimal; `dir` has no effect.
    void SetText(int score, float dir);
    // Placing and dropping are not part of this game.
    void Place(const glm::vec3& point, const glm::vec3& euler, Action onPlace);
    void Drop();

    platform::Node* cachedTransform() const { return m_transform; }
    const std::vector<RigidbodyPos>& bodies() const { return m_bodies; }
    bool placed() const { return m_placed; }

    void Update() override;

private:
    platform::Node* m_transform = nullptr;
    glm::vec3 m_targetPos{0.0f};
    glm::vec3 m_dropPos{0.0f};
    Action m_onPlace;
    bool m_placed = false;
    std::vector<RigidbodyPos> m_bodies;
};
