// The route recorder: start-up once the controller exists, the line shown at each level build, and the
// per-frame sampling of the player's position.
#include "run/TrajectoryRecorder.h"

#include "actors/Player.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Node.h"
#include "run/Controller.h"

TrajectoryRecorder::TrajectoryRecorder() {
    // One spare slot: a point is appended before the oldest is dropped.
    path.reserve(MAX_POINTS + 1);
}

// Only the spacing setting carries over. Line, route, controller and recording flag keep their
// defaults, so a copy has to go through its own Start before it is connected.
TrajectoryRecorder::TrajectoryRecorder(const TrajectoryRecorder& other)
    : Cloneable(other), minDistance(other.minDistance) {
    path.reserve(MAX_POINTS + 1);
}

void TrajectoryRecorder::Start() {
    StartRoutine(WaitForController(this));
}

platform::Routine TrajectoryRecorder::WaitForController(TrajectoryRecorder* self) {
    while (!Game::controller())
        co_await platform::NextFrame{};
    self->Connect(*Game::controller());
}

void TrajectoryRecorder::Connect(Controller& controller) {
    m_controller = &controller;
    line = node().GetComponent<platform::LineRenderer>();
    if (line)
        mat = line->material;
    else
        platform::LogWarning("TrajectoryRecorder: '%s' has no line renderer; the last route is not shown",
                             node().name().c_str());
    // Builds are reported only from here on, so Prepare also runs once directly to cover a level
    // that was built before the subscription.
    controller.onPrepare().AddListener(this, &TrajectoryRecorder::Prepare);
    Prepare();
}

Controller* TrajectoryRecorder::RunController() const {
    return m_controller ? m_controller : Game::controller();
}

bool TrajectoryRecorder::PlayerPosition(const Controller& controller, glm::vec3& out) const {
    const Player* player = controller.settings.player;
    if (!player) return false;
    // The cached transform wins over the player's own node. On failure `out` is left untouched, so
    // callers must check the result.
    const platform::Node* n = player->cachedTransform() ? player->cachedTransform() : player->nodePtr();
    if (!n) return false;
    out = n->position();
    return true;
}

void TrajectoryRecorder::Prepare() {
    Controller* controller = RunController();
    if (!controller) {
        platform::LogWarning("TrajectoryRecorder.Prepare: there is no run controller yet");
        return;
    }
    // Leaves before recording is switched on. The flag itself is not cleared here, which is why
    // Update tests for endless mode too.
    if (controller->endlessMode()) {
        Clear();
        return;
    }
    // Must come before the clear below: `path` still holds the previous attempt here, and
    // afterwards the line would get an empty route.
    if (line) line->SetPositions(path);
    offset = glm::vec2(0.0f);
    path.clear();
    glm::vec3 at;
    if (PlayerPosition(*controller, at)) {
        path.push_back(at);
        prevPos = at;
    } else {
        platform::LogWarning(
            "TrajectoryRecorder.Prepare: the controller has no player; the route starts empty");
    }
    IsRecording = true;
}

void TrajectoryRecorder::Clear() {
    if (line) line->Clear();
    path.clear();
}

void TrajectoryRecorder::AddPoint(const glm::vec3&) {}

void TrajectoryRecorder::Update() {
    if (!IsRecording) return;
    const Controller* controller = RunController();
    if (!controller || controller->endlessMode()) return;
    glm::vec3 at;
    if (!PlayerPosition(*controller, at)) return;
    const glm::vec3 d = at - prevPos;
    // Squared lengths spare the root: at 0.5 the limit is 0.25, so a move of exactly 0.5 is
    // skipped and one of 0.6 (0.36) is kept. Since prevPos changes only with a kept point, slow
    // movement adds up over frames.
    if (d.x * d.x + d.y * d.y + d.z * d.z <= minDistance * minDistance) return;
    path.push_back(at);
    prevPos = at;
    // One point is added per call, so dropping one is enough: the 51st pushes out the oldest.
    if (static_cast<int>(path.size()) > MAX_POINTS) path.erase(path.begin());
}
