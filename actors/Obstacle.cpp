// The obstacle's rise and slide, both in scaled time.
#include "actors/Obstacle.h"

#include "platform/engine/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"

void Obstacle::Activate() {
    if (canJump && !activated) StartRoutine(JumpUp(this));
}

void Obstacle::StartMoving(float maxX) {
    StartRoutine(Moving(this, maxX));
}

platform::Routine Obstacle::JumpUp(Obstacle* self) {
    platform::Node& n = self->node();
    const glm::vec3 start = n.position();
    const glm::vec3 target = start + glm::vec3(0.0f, JUMP_HEIGHT, 0.0f);
    float t = 0.0f;
    // No final snap: the last step shown is the last one at t <= 1.
    while (t <= 1.0f) {
        n.SetPosition(platform::LerpUnclamped(start, target, t));
        co_await platform::NextFrame{};
        t += self->engine().clock().deltaTime() / JUMP_SECONDS;
    }
}

platform::Routine Obstacle::Moving(Obstacle* self, float maxX) {
    platform::Node& n = self->node();
    while (n.localPosition().x > maxX) {
        n.Translate(glm::vec3(-1.0f, 0.0f, 0.0f) * self->engine().clock().deltaTime() * MOVE_SPEED,
                    platform::Space::Self);
        co_await platform::NextFrame{};
    }
}
