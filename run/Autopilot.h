// Taps like a player: turns inside the corner zone and jumps in time for obstacles. It only ever puts a
// touch into the engine's input queue, the way a finger does; a skill below perfect mistimes on purpose.
#pragma once

#include <cstdint>

#include "platform/base/Random.h"

namespace platform {
class Engine;
}
class Controller;
class RopeBase;

class Autopilot {
public:
    enum class Skill { Perfect, Good, Poor };

    Autopilot(Skill skill, std::uint64_t seed);

    // Call once after each frame: decides whether a finger touches the screen in the next one.
    void Think(platform::Engine& engine, const Controller& controller);

    int taps() const { return m_taps; }
    static bool ParseSkill(const char* text, Skill& out);

    // The jump's reach in segment units (the jump lasts 1 / jumpSpeed seconds at the run's speed) and the
    // share of it in which the player is high enough over an obstacle.
    static constexpr float SAFE_FROM = 0.15f;
    static constexpr float SAFE_TO = 0.85f;
    // How close to an obstacle the player may come on the ground (its half depth and the contact reach).
    static constexpr float OBSTACLE_REACH = 0.8f;
    // Where a turn is tapped, before the corner; the turn window is ±1.5 player half-widths.
    static constexpr float TURN_AT = 0.9f;

private:
    void Tap(platform::Engine& engine);
    // True when this corner or this jump is deliberately fumbled.
    bool Fumble();
    bool PlanJump(const Controller& c, const RopeBase& seg, float x, float step) const;

    Skill m_skill;
    platform::Random m_random;
    const RopeBase* m_turnedOn = nullptr;
    int m_turnedScore = -1;
    const RopeBase* m_fumbledOn = nullptr;
    int m_fumbledScore = -1;
    bool m_fumbleCorner = false;
    bool m_wasJumping = false;
    bool m_skipJump = false;
    float m_nextJumpCheckX = -1e9f;
    int m_taps = 0;
};
