// The autopilot's timing: one tap per corner at a fixed distance before it, and jumps placed so that every
// obstacle of a cluster is crossed in the high part of the jump.
#include "run/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "actors/Obstacle.h"
#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Node.h"
#include "run/Controller.h"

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

// Half the depth along the path of the first box collider under `n`, in the segment's units.
float HalfDepth(const platform::Node& n) {
    const auto* box = n.GetComponentInChildren<platform::BoxCollider>(true);
    if (!box) return 0.5f;
    return 0.5f * std::abs(box->size.x * box->node().lossyScale().x);
}

} // namespace

int Autopilot::HazardsAhead(const Controller& c, const RopeBase& seg, float fromX, Hazard* out,
                            int capacity) {
    int n = 0;
    const float speed = c.settings.speed > 0.0f ? c.settings.speed : 1.0f;
    const auto& obstacles = seg.childObstacles();
    for (std::size_t i = 0; i < obstacles.size() && n < capacity; ++i) {
        const Obstacle* o = obstacles[i];
        if (!o->node().activeSelf()) continue;
        const float now = o->node().localPosition().x;
        float ox = now;
        // A sliding obstacle comes toward the player until it reaches its stop (index + 2).
        const float stop = static_cast<float>(i) + 2.0f;
        if (o->canMove && ox > stop) {
            const float meet = (ox - fromX) / (speed + SLIDE_SPEED);
            ox = std::max(stop, ox - SLIDE_SPEED * std::max(meet, 0.0f));
        }
        const float reach = HalfDepth(o->node()) + CONTACT_RADIUS;
        if (ox + reach > fromX) out[n++] = {ox, reach, now};
    }
    if (seg.hasSideBlade() && !seg.childCubes().empty() && n < capacity) {
        const platform::Node& blade = *seg.childCubes().front();
        const float bx = blade.localPosition().x;
        const float reach = HalfDepth(blade) + CONTACT_RADIUS;
        if (bx + reach > fromX) out[n++] = {bx, reach, bx};
    }
    std::sort(out, out + n, [](const Hazard& a, const Hazard& b) { return a.x < b.x; });
    return n;
}

Autopilot::Autopilot(Skill skill, std::uint64_t seed) : m_skill(skill), m_random(seed ^ 0xA5A5F00Dull) {}

bool Autopilot::ParseSkill(const char* text, Skill& out) {
    if (std::strcmp(text, "perfect") == 0)
        out = Skill::Perfect;
    else if (std::strcmp(text, "good") == 0)
        out = Skill::Good;
    else if (std::strcmp(text, "poor") == 0)
        out = Skill::Poor;
    else
        return false;
    return true;
}

bool Autopilot::Fumble() {
    return m_random.Value01() < FumbleChance(m_skill);
}

void Autopilot::Tap(platform::Engine& engine) {
    const platform::Screen& s = engine.screen();
    engine.input().Tap({0.5f * static_cast<float>(s.width), 0.4f * static_cast<float>(s.height)});
    ++m_taps;
}

bool Autopilot::PlanJump(const Controller& c, const RopeBase& seg, float x, float step) const {
    Hazard h[8];
    const int n = HazardsAhead(c, seg, x, h, 8);
    if (n == 0) return false;
    const float reach = c.settings.speed / (c.settings.jumpSpeed > 0.0f ? c.settings.jumpSpeed : 1.0f);
    // Jump starts s from which hazard i is crossed high enough: [x_i + r_i - SAFE_TO * reach, x_i - r_i -
    // SAFE_FROM * reach], each side narrowed by the margin.
    auto lo = [&](int i) { return h[i].x + h[i].reach - SAFE_TO * reach + MARGIN; };
    auto hi = [&](int i) { return h[i].x - h[i].reach - SAFE_FROM * reach - MARGIN; };
    float a = lo(0), b = hi(0);
    int last = 0;
    while (last + 1 < n && std::max(a, lo(last + 1)) <= std::min(b, hi(last + 1))) {
        ++last;
        a = std::max(a, lo(last));
        b = std::min(b, hi(last));
    }
    // The next hazard is jumped right after landing: land early enough for it.
    if (last + 1 < n) {
        const float bNext = hi(last + 1) - reach - 2.0f * step;
        if (bNext >= a) b = std::min(b, bNext);
    }
    // A jump is asked for only with a hazard less than 5 ahead and before 80% of the segment.
    const float earliest = h[0].x - 5.0f + 0.5f * step;
    float start = 0.5f * (a + b);
    start = std::max(start, earliest);
    // The game looks for an obstacle less than 5 ahead where it stands now.
    float nearest = 1e9f;
    for (int i = 0; i < n; ++i)
        if (h[i].now > x) nearest = std::min(nearest, h[i].now - x);
    if (nearest >= 5.0f || x > 0.8f * seg.length()) return false;
    // With more to come, jump as early as allowed so that the next jumps have room.
    if (last + 1 < n) start = std::max(a, earliest);
    // The jump begins one frame after the tap, from where the player stands now.
    return x + 0.5f * step >= start || x + 1.5f * step > b;
}

void Autopilot::Think(platform::Engine& engine, const Controller& c) {
    const bool down = c.settings.player && (c.settings.player->dead() || c.settings.player->dropped());
    if (!c.active() || down) {
        // A new run or a resurrection follows: the same segments come round again with the same counts.
        m_turnedOn = m_fumbledOn = m_jumpSeg = nullptr;
        m_wasJumping = false;
        return;
    }
    if (!c.settings.player || c.intro.isShowingIntro || c.intro.isShowingTutorial) return;
    // The first levels stop and wait for a tap on the tutorial's button.
    if (c.state.slowDown) {
        if (c.tutorialShowing() && !m_tutorialTapped) {
            m_tutorialTapped = true;
            Tap(engine);
        }
        return;
    }
    m_tutorialTapped = false;
    const Player& p = *c.settings.player;
    if (p.dead() || p.dropped() || c.state.ropePool.empty()) return;
    const RopeBase& seg = *c.state.ropePool[static_cast<std::size_t>(c.state.closestRope)];
    if (!seg.outPoint() || !p.cachedTransform()) return;
    const float x = p.cachedTransform()->localPosition().x;
    const float d = seg.outPoint()->localPosition().x - x;
    const float step = c.settings.speed * c.state.damp * engine.clock().deltaTime();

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

    if (c.state.isJumping) {
        if (!m_wasJumping) {
            m_jumpStartX = x - step;
            m_jumpSeg = &seg;
            m_askedAgain = false;
        }
        m_wasJumping = true;
        // A tap in the air jumps again on landing when the next obstacle is within 3 of it.
        if (!m_askedAgain && m_jumpSeg == &seg && d > 2.2f && !m_skipJump) {
            const float reach =
                c.settings.speed / (c.settings.jumpSpeed > 0.0f ? c.settings.jumpSpeed : 1.0f);
            const float landing = m_jumpStartX + reach;
            Hazard h[8];
            const int n = HazardsAhead(c, seg, x, h, 8);
            for (int i = 0; i < n; ++i) {
                if (h[i].x - h[i].reach <= x) continue;
                if (h[i].x < landing) continue;
                if (h[i].x - landing < 3.0f && x >= landing - 2.5f && h[i].now - x < 5.0f) {
                    m_askedAgain = true;
                    Tap(engine);
                }
                break;
            }
        }
        return;
    }
    m_wasJumping = false;
    if (m_skipJump || d <= 2.2f) return;
    if (PlanJump(c, seg, x, step)) Tap(engine);
}
