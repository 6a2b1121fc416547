// The resurrection: the player glides back to the start of the segment it died on, what could kill it at
// once is cleared, and the run waits for the play screen's continue.
#include "run/Controller.h"

#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"
#include "run/TrajectoryRecorder.h"

namespace {
// Direction arrows wait out of sight until the path lays them again.
constexpr glm::vec3 ARROW_PARK{1000.0f, 1000.0f, 0.0f};
constexpr float GLIDE_SPEED = 2.0f;
constexpr float CAMERA_SMOOTH_TIME = 0.2f;
} // namespace

void Controller::StartRessurecting() {
    Ressurect();
}

void Controller::Ressurect() {
    if (!settings.player || state.ropePool.empty()) {
        platform::LogError("Controller.Ressurect: no player or no path; nothing to resurrect");
        return;
    }
    StartRoutine(Ressurecting());
}

platform::Routine Controller::Ressurecting() {
    if (state.glitch) state.glitch->SetActive(true);
    for (platform::Node* arrow : state.arrows)
        arrow->SetPosition(ARROW_PARK);

    RopeBase& rope = *GetClosestRope();
    platform::Node& p = PlayerNode();
    p.SetLocalScale(glm::vec3(1.0f));
    rope.HideObstacles();
    if (settings.player->mesh) settings.player->mesh->SetActive(true);

    glm::vec3 pos = rope.inPoint() ? rope.inPoint()->position() : rope.node().position();
    // The first segment's in point lies far behind where the run started.
    if (state.closestRope == 0) pos = state.startPos;
    pos.y = PlayerMeshSize().y;

    const glm::vec3 playerPos = p.position();
    p.SetRotation(rope.node().rotation());
    float t = 0.0f;
    while (t <= 1.0f) {
        const float dt = engine().clock().deltaTime();
        if (camera.camTransform) {
            const glm::vec3 camPos =
                p.position() - (intro.isShowingIntro ? camera.introCamOffset : camera.camOffset);
            camera.camTransform->SetPosition(platform::SmoothDamp(camera.camTransform->position(), camPos,
                                                                  camera.cameraVel, CAMERA_SMOOTH_TIME, dt));
        }
        p.SetPosition(platform::Lerp(playerPos, pos, t));
        co_await platform::NextFrame{};
        // Frozen while the clock is stopped (the continue offer's count-down).
        t += GLIDE_SPEED * engine().clock().deltaTime();
    }
    p.SetPosition(pos);
    p.SetRotation(rope.node().rotation());

    const float x = p.localPosition().x;
    paint.lastSpillXpos = x;
    AddSpill(rope, 0.0f, 0.0f, 0.0f);
    AddNewPaint(rope, state.closestRope >= 1 ? -0.5f * rope.meshSize().z : x);

    settings.player->Prepare();
    state.justRessurected = true;
    state.isJumping = false;
    state.waitingForJumpAgain = false;
    state.postJumping = false;
    m_active = false;

    if (!m_owned.onContinueOffered.RaiseEvent())
        platform::LogError("Controller: no play screen to continue from; the run stays paused");
    if (TrajectoryRecorder* trail = Game::trajectory()) trail->IsRecording = true;
    if (state.glitch) state.glitch->SetActive(false);

    DeactivateCoins();
    state.firstLife = Game::score() + engine().random().Range(LIFE_SPACING_MIN, LIFE_SPACING_MAX);
}
