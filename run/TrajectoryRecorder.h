// In level mode, shows the route the player took in the previous attempt of the level as a line, while it
// records the route of the current attempt.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

namespace platform {
class LineRenderer;
class Material;
} // namespace platform

class Controller;

class TrajectoryRecorder : public platform::Cloneable<TrajectoryRecorder, platform::Behaviour> {
public:
    // The route keeps only its newest points.
    static constexpr int MAX_POINTS = 50;
    static constexpr int OFFSET_ID = 0;

    TrajectoryRecorder();
    TrajectoryRecorder(const TrajectoryRecorder& other);

    // ---- settings of the scene ----
    // The least movement between two recorded points.
    float minDistance = 0.5f;

    // ---- state ----
    // The line renderer on the same object, fetched at start.
    platform::LineRenderer* line = nullptr;
    // The route being recorded, oldest first, in world space.
    std::vector<glm::vec3> path;
    glm::vec3 prevPos{0.0f};
    glm::vec2 offset{0.0f};
    // Whether points are recorded; the player's drop and the controller's kill switch it off.
    bool IsRecording = false;
    // The line's material, fetched at start.
    platform::Material* mat = nullptr;

    // Shows the last route and starts a new one (level mode); clears everything in endless mode.
    void Prepare();
    // Empties line and route.
    void Clear();
    // The controller calls it at every turn; the route is sampled by distance instead.
    void AddPoint(const glm::vec3& point);

    void Start() override;
    void Update() override;

    // Whether the start-up found the controller and subscribed to its builds.
    bool connected() const { return m_controller != nullptr; }

private:
    static platform::Routine WaitForController(TrajectoryRecorder* self);
    void Connect(Controller& controller);
    // The controller subscribed to, else the hub's.
    Controller* RunController() const;
    bool PlayerPosition(const Controller& controller, glm::vec3& out) const;

    Controller* m_controller = nullptr;
};
