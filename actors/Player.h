// The shape that slides along the path: its body and size, falling off, dying, the rewind of a fall, and
// the choice between spending an extra life and handing the death to the hub.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/base/InplaceFunction.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

class PlayerRun;
class RopeBase;

namespace platform {
class Node;
class ParticleSystem;
class Rigidbody;
struct Collision;
} // namespace platform

class Player : public platform::Cloneable<Player, platform::Behaviour> {
public:
    using Action = platform::InplaceFunction<void()>;

    struct PosData {
        glm::vec3 pos{0.0f};
        glm::vec3 euler{0.0f};
    };

    // A fall ends in a death this long after the drop, and a death without a life to spend reaches the hub
    // this long after it (scaled seconds).
    static constexpr float BLOW_UP_DELAY = 1.0f;
    static constexpr float END_GAME_DELAY = 1.0f;
    // Poses are recorded this often while falling.
    static constexpr float RECORD_INTERVAL = 0.1f;
    // Each recorded pose is played back in 1 / REWIND_SPEED seconds.
    static constexpr float REWIND_SPEED = 5.0f;
    // The push off the path, applied as a continuous force for one physics step.
    static constexpr float DROP_PUSH = 500.0f;
    // Each torque component is this large, with a random sign.
    static constexpr float TORQUE_MIN = 100.0f;
    static constexpr float TORQUE_MAX = 500.0f;
    // A one-second fall records about ten poses; this leaves room and keeps recording allocation-free.
    static constexpr int MAX_DROP_POSES = 32;

    Player();

    platform::Color color = platform::Color::WHITE;
    // Coins needed to unlock the shape whose template this is.
    int cost = 100;
    // The shape's picture in the carousel.
    std::string icon;
    // The visible body; hidden at death.
    platform::Node* mesh = nullptr;
    // Found by Init among the objects under the player; may stay null.
    platform::ParticleSystem* particleTrail = nullptr;
    // Parent of the mesh, squashed while jumping.
    platform::Node* meshContainer = nullptr;
    // Poses recorded during a fall, oldest first.
    std::vector<PosData> dropPositions;
    // Where the player dropped or touched the ground.
    glm::vec3 deathPoint{0.0f};

    // Caches the controller, body and node, and measures meshSize from the box collider.
    void Init(PlayerRun* controller);
    // Alive and visible again, on the path.
    void Prepare();
    // At each successful turn, with the new segment's world rotation angles. Nothing to do.
    void OnTurn(const glm::vec3& rotation);
    // Falls off the path toward `next`: physics takes over, and a death follows a second later.
    void Drop(RopeBase& next);
    // Dies where it is; a second death is ignored. `explode` has no effect.
    void Kill(bool explode);
    // Plays the recorded fall backwards, then runs `callback`. Offered; the lives rule uses the same routine.
    void Rewind(Action callback);
    // Offered for the teleport passage: stop and restart the trail's emission.
    void BeforeTeleport();
    void AfterTeleport();
    // Offered: the continue, as the hub would give it; nothing calls it.
    void Revive();

    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCloned(const platform::CloneMap& map) override;

    platform::Rigidbody* body() const { return m_body; }
    bool dead() const { return m_dead; }
    bool dropped() const { return m_dropped; }
    // Half-extents of the box collider's bounds, measured once by Init.
    const glm::vec3& meshSize() const { return m_meshSize; }
    platform::Node* cachedTransform() const { return m_transform; }
    PlayerRun* controller() const { return m_controller; }

private:
    static platform::Routine RecordPos(Player* self);
    static platform::Routine Rewinding(Player* self, Action callback);
    void BlowUp();
    void EndGame();
    // The lives rule after a death: rewind and resurrect with a life in endless mode, else end the run.
    void SpendLifeOrEnd();
    void ShowMesh(bool show);
    platform::Node& Transform() const;

    platform::Rigidbody* m_body = nullptr;
    platform::Node* m_transform = nullptr;
    PlayerRun* m_controller = nullptr;
    glm::vec3 m_meshSize{0.0f};
    bool m_dead = false;
    bool m_dropped = false;
    bool m_posesFullLogged = false;
};
