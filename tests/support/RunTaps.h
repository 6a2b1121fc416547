// A player's taps for whole-run tests: a turn at every corner and a jump before every obstacle.
#pragma once

#include <glm/vec3.hpp>

#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "run/Controller.h"

namespace testsupport {

enum class RunTap { None, Turn, Jump };

// What this frame calls for; `turnedOn` remembers the segment already turned on.
inline RunTap NextTap(Controller& c, int& turnedOn) {
    const RopeBase& seg = *c.GetClosestRope();
    const float x = c.settings.player->cachedTransform()->localPosition().x;
    const float d = seg.outPoint()->localPosition().x - x;
    if (d <= 0.3f && seg.score != turnedOn) {
        turnedOn = seg.score;
        return RunTap::Turn;
    }
    if (!c.state.isJumping && d > 2.2f && seg.IsCloseToObstacle(glm::vec3(x, 0.0f, 0.0f), 3.5f))
        return RunTap::Jump;
    return RunTap::None;
}

} // namespace testsupport
