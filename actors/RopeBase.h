// One straight path segment: stretched to a length, chained at right angles, dressed with what lies on it.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/time/Routine.h"
#include "utilities/pool/PooledObject.h"

namespace HandyUtilities::PoolSystem {
class TransformPool;
}

class Coin;
class Obstacle;
class Pillar;
class Teleport;

class RopeBase : public platform::Cloneable<RopeBase, HandyUtilities::PoolSystem::PooledObject<RopeBase>> {
public:
    // Pillars hang this far below the segment's axis.
    static constexpr float PILLAR_HEIGHT = -2.85f;
    // Segments up to this long stand without pillars.
    static constexpr float PILLARLESS_LENGTH = 8.0f;
    // Above this length a plain segment may get two pillars.
    static constexpr float TWO_PILLAR_LENGTH = 17.0f;
    static constexpr float TWO_PILLAR_CHANCE = 0.4f;
    // Where a moving pillar comes to rest beside the axis.
    static constexpr float MOVED_PILLAR_Z = 1.63f;
    // The overlay is parked this far below while nothing is painted.
    static constexpr float PARKED_OVERLAY_Y = -1000.0f;
    // The long mesh stretches this many times the short one.
    static constexpr float LONG_MESH_X = 10.0f;
    // The exit gate shifts its segment by d in [min, max] on x and -d on z.
    static constexpr int TELEPORT_SHIFT_MIN = -3;
    static constexpr int TELEPORT_SHIFT_MAX = 9;

    RopeBase();
    RopeBase(const RopeBase& other);

    // The run count of the segment, given when it is laid.
    int score = 0;
    // Set per template: false puts a direction arrow at the segment's end.
    bool pathSwitch = true;

    // The template's parts: start and end markers, the stretched body (its first child is the visible
    // piece), the painted overlay and the decoration kept at the middle.
    struct Parts {
        platform::Node* in = nullptr;
        platform::Node* out = nullptr;
        platform::Node* rope = nullptr;
        platform::Node* paintedRope = nullptr;
        platform::Node* linesTransform = nullptr;
    };
    void SetParts(const Parts& parts);

    std::vector<Coin*> childCoins;
    // Built into the template; collected on demand and only ever hidden.
    std::vector<Pillar*> childPIllars;

    // ---- pooled object ----
    RopeBase* Object() override { return this; }
    bool isVisible() const override { return true; }
    void Init() override;
    void Pick() override {}
    bool IsReadyToPick() const override { return true; }
    void ResetObject() override;
    void OnCloned(const platform::CloneMap& map) override;

    // ---- read-only state ----
    float length() const { return m_length; }
    bool hasOstacles() const { return m_hasOstacles; }
    bool hasInTeleport() const { return m_hasInTeleport; }
    bool hasOutTeleport() const { return m_hasOutTeleport; }
    bool tapped() const { return m_tapped; }
    void SetTapped(bool value) { m_tapped = value; }
    bool hasSideBlade() const { return m_hasSideBlade; }
    void SetHasSideBlade(bool value) { m_hasSideBlade = value; }
    platform::Node* inPoint() const { return m_in; }
    platform::Node* outPoint() const { return m_out; }
    platform::Node* mesh() const { return m_mesh; }
    platform::Node* rope() const { return m_rope; }
    platform::Node* paintedRope() const { return m_paintedRope; }
    platform::Node* linesTransform() const { return m_linesTransform; }
    const std::vector<Obstacle*>& childObstacles() const { return m_childObstacles; }
    const std::vector<platform::Node*>& childCubes() const { return m_childCubes; }
    Teleport* inTeleport() const { return m_inTeleport; }
    Teleport* outTeleport() const { return m_outTeleport; }
    // The local scale of the visible path piece; x is 1 (short) or 10 (long), z the path's width.
    glm::vec3 meshSize() const;
    void SetMeshSize(const glm::vec3& size);
    // The segment's local heading about Y, in [0, 360).
    float heading() const;

    // ---- shape ----
    void SetLength(float length);
    void MakeMeshLong(bool isLong);
    // 0 parks the overlay out of sight; the segment's length shows it fully painted.
    void SetPaintedRopeScale(float normValue, bool lerp);

    // ---- chaining ----
    // Attaches `next` at this segment's end, turned 90 degrees, stripped of what its last use left.
    RopeBase& Connect(RopeBase& next);

    // ---- placement ----
    void PlaceObstacle(Obstacle& obstacle, float normPos);
    void PlaceCoin(Coin& coin);
    void PlaceTeleportIn(Teleport& teleport);
    void PlaceTeleportOut(Teleport& teleport);
    void PlacePillars(HandyUtilities::PoolSystem::TransformPool& pool, bool side, float sideBladePos);

    // ---- hiding ----
    void HideCoins();
    void HideObstacles();
    void HideCubes();
    void HideTeleport();

    // ---- queries ----
    // Whether an obstacle lies less than `distance` ahead of a point in the segment's frame (or a side
    // blade that near on either side).
    bool IsCloseToObstacle(const glm::vec3& localPoint, float distance) const;

    // Slides a moving pillar in under the path in half a second; started by the run loop on this segment.
    platform::Routine MovePillar(platform::Node* p);

private:
    template <class T> void Place(T& obj, float xPos, float angle);
    void TakePillar(HandyUtilities::PoolSystem::TransformPool& pool);

    platform::Node* m_in = nullptr;
    platform::Node* m_out = nullptr;
    platform::Node* m_rope = nullptr;
    platform::Node* m_paintedRope = nullptr;
    platform::Node* m_linesTransform = nullptr;
    float m_length = 0.0f;
    bool m_hasOstacles = false;
    bool m_hasInTeleport = false;
    bool m_hasOutTeleport = false;
    bool m_tapped = false;
    bool m_hasSideBlade = false;
    platform::Node* m_mesh = nullptr;
    glm::vec3 m_longMeshSize{LONG_MESH_X, 1.0f, 1.0f};
    Teleport* m_inTeleport = nullptr;
    Teleport* m_outTeleport = nullptr;
    std::vector<Obstacle*> m_childObstacles;
    std::vector<platform::Node*> m_childCubes;
};
