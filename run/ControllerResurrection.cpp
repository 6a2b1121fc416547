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
    if (!player || ropePool.empty()) {
        platform::LogError("Controller.Ressurect: no player or no path; nothing to resurrect");
        return;
    }
    StartRoutine(Ressurecting());
}

platform::Routine Controller::Ressurecting() {
    if (glitch) glitch->SetActive(true);
    for (platform::Node* arrow : arrows)
        arrow->SetPosition(ARROW_PARK);

    RopeBase& rope = *GetClosestRope();
    platform::Node& p = PlayerNode();
    p.SetLocalScale(glm::vec3(1.0f));
    rope.HideObstacles();
    if (player->mesh) player->mesh->SetActive(true);

    glm::vec3 pos = rope.inPoint() ? rope.inPoint()->position() : rope.node().position();
    // The first segment's in point lies far behind where the run started.
    if (closestRope == 0) pos = startPos;
    pos.y = PlayerMeshSize().y;

    const glm::vec3 playerPos = p.position();
    p.SetRotation(rope.node().rotation());
    float t = 0.0f;
    while (t <= 1.0f) {
        const float dt = engine().clock().deltaTime();
        if (camTransform) {
            const glm::vec3 camPos = p.position() - (isShowingIntro ? introCamOffset : camOffset);
            camTransform->SetPosition(
                platform::SmoothDamp(camTransform->position(), camPos, cameraVel, CAMERA_SMOOTH_TIME, dt));
        }
        p.SetPosition(platform::Lerp(playerPos, pos, t));
        co_await platform::NextFrame{};
        // Frozen while the clock is stopped (the continue offer's count-down).
        t += GLIDE_SPEED * engine().clock().deltaTime();
    }
    p.SetPosition(pos);
    p.SetRotation(rope.node().rotation());

    const float x = p.localPosition().x;
    lastSpillXpos = x;
    AddSpill(rope, 0.0f, 0.0f, 0.0f);
    AddNewPaint(rope, closestRope >= 1 ? -0.5f * rope.meshSize().z : x);

    player->Prepare();
    justRessurected = true;
    isJumping = false;
    waitingForJumpAgain = false;
    postJumping = false;
    m_active = false;

    if (m_owned.onContinueOffered.listenerCount() > 0)
        m_owned.onContinueOffered.RaiseEvent();
    else
        platform::LogError("Controller: no play screen to continue from; the run stays paused");
    if (TrajectoryRecorder* trail = Game::trajectory()) trail->IsRecording = true;
    if (glitch) glitch->SetActive(false);

    DeactivateCoins();
    firstLife = Game::score() + engine().random().Range(LIFE_SPACING_MIN, LIFE_SPACING_MAX);
}
