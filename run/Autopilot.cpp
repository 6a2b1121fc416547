// The autopilot's timing: one tap per corner at a fixed distance before it, and jumps placed so that every
// obstacle of a cluster is crossed in the high part of the jump.
#include "run/Autopilot.h"

#include <algorithm>
#include <cstring>

#include "actors/Obstacle.h"
#include "actors/Player.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "run/Controller.h"
#include "run/RopeBase.h"

namespace {

// Chances that one corner or one jump is fumbled.
float FumbleChance(Autopilot::Skill skill) {
    switch (skill) {
    case Autopilot::Skill::Perfect:
        return 0.0f;
    case Autopilot::Skill::Good:
        return 0.01f;
    case Autopilot::Skill::Poor:
        return 0.08f;
    }
    return 0.0f;
}

// Local x of everything on the segment the player has to jump over, in order.
int ObstaclesAhead(const RopeBase& seg, float fromX, float* out, int capacity) {
    int n = 0;
    for (const Obstacle* o : seg.childObstacles()) {
        if (n >= capacity) break;
        if (!o->node().activeSelf()) continue;
        const float ox = o->node().localPosition().x;
        if (ox + Autopilot::OBSTACLE_REACH > fromX) out[n++] = ox;
    }
    if (seg.hasSideBlade() && !seg.childCubes().empty() && n < capacity) {
        const float bx = seg.childCubes().front()->localPosition().x;
        if (bx + Autopilot::OBSTACLE_REACH > fromX) out[n++] = bx;
    }
    std::sort(out, out + n);
    return n;
}

} // namespace

Autopilot::Autopilot(Skill skill, std::uint64_t seed) : m_skill(skill), m_random(seed ^ 0xA5A5F00Dull) {}

bool Autopilot::ParseSkill(const char* text, Skill& out) {
    if (std::strcmp(text, "perfect") == 0) out = Skill::Perfect;
    else if (std::strcmp(text, "good") == 0) out = Skill::Good;
    else if (std::strcmp(text, "poor") == 0) out = Skill::Poor;
    else return false;
    return true;
}

bool Autopilot::Fumble() { return m_random.Value01() < FumbleChance(m_skill); }

void Autopilot::Tap(platform::Engine& engine) {
    const platform::Screen& s = engine.screen();
    engine.input().Tap({0.5f * static_cast<float>(s.width), 0.4f * static_cast<float>(s.height)});
    ++m_taps;
}

bool Autopilot::PlanJump(const Controller& c, const RopeBase& seg, float x, float step) const {
    float xs[8];
    const int n = ObstaclesAhead(seg, x, xs, 8);
    if (n == 0) return false;
    const float reach = c.speed / (c.jumpSpeed > 0.0f ? c.jumpSpeed : 1.0f);
    const float safeLo = SAFE_FROM * reach + OBSTACLE_REACH;
    const float safeHi = SAFE_TO * reach - OBSTACLE_REACH;
    const float first = xs[0];
    // The obstacles one jump can clear together.
    int last = 0;
    while (last + 1 < n && xs[last + 1] - first <= safeHi - safeLo) ++last;
    float start = 0.5f * (first + xs[last]) - 0.5f * reach;
    // Land early enough that the next obstacle can be jumped in turn.
    if (last + 1 < n) start = std::min(start, xs[last + 1] - reach - safeLo);
    start = std::max(start, xs[last] - safeHi);
    start = std::min(start, first - safeLo);
    // A jump is only asked for with an obstacle within 5 ahead, away from the corner, before 80% of the way.
    if (first - x >= 5.0f) return false;
    if (x > 0.8f * seg.length()) return false;
    return x + 0.5f * step >= start;
}

void Autopilot::Think(platform::Engine& engine, const Controller& c) {
    if (!c.active() || !c.player || c.isShowingIntro || c.isShowingTutorial) return;
    const Player& p = *c.player;
    if (p.dead() || p.dropped() || c.ropePool.empty()) return;
    const RopeBase& seg = *c.ropePool[static_cast<std::size_t>(c.closestRope)];
    if (!seg.outPoint() || !p.cachedTransform()) return;
    const float x = p.cachedTransform()->localPosition().x;
    const float d = seg.outPoint()->localPosition().x - x;
    const float step = c.speed * c.damp * engine.clock().deltaTime();

    // The next frame's turn sees this very distance, so the tap goes in now.
    const bool newCorner = !(m_fumbledOn == &seg && m_fumbledScore == seg.score);
    if (newCorner) {
        m_fumbledOn = &seg;
        m_fumbledScore = seg.score;
        m_fumbleCorner = Fumble();
        m_skipJump = Fumble();
    }
    const bool turned = m_turnedOn == &seg && m_turnedScore == seg.score;
    if (!turned && !seg.hasInTeleport()) {
        // A fumbled corner is tapped too early (a fall) or not at all (a miss), one or the other.
        const bool early = m_fumbleCorner && (seg.score % 2 == 0);
        const bool tapNow = m_fumbleCorner ? (early && d <= 1.9f) : d <= TURN_AT;
        if (tapNow) {
            m_turnedOn = &seg;
            m_turnedScore = seg.score;
            Tap(engine);
            return;
        }
    }

    if (c.isJumping) {
        m_wasJumping = true;
        return;
    }
    m_wasJumping = false;
    if (m_skipJump || d <= 2.2f) return;
    if (PlanJump(c, seg, x, step)) Tap(engine);
}
