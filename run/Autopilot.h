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

    // The share of a jump in which the player is high enough over an obstacle, and a safety margin.
    static constexpr float SAFE_FROM = 0.12f;
    static constexpr float SAFE_TO = 0.88f;
    static constexpr float MARGIN = 0.12f;
    // The player's contact reach around its centre.
    static constexpr float CONTACT_RADIUS = 0.3f;
    // Moving obstacles slide toward the segment's start at this speed.
    static constexpr float SLIDE_SPEED = 3.0f;
    // Where a turn is tapped, before the corner; the turn window is ±1.5 player half-widths.
    static constexpr float TURN_AT = 0.9f;

private:
    void Tap(platform::Engine& engine);
    // True when this corner or this jump is deliberately fumbled.
    bool Fumble();
    bool PlanJump(const Controller& c, const RopeBase& seg, float x, float step) const;

public:
    // Something to jump over: where the player will meet it, and how far it reaches along the path.
    struct Hazard {
        float x; // where the player meets it (a sliding obstacle keeps coming)
        float reach;
        float now; // where it stands now
    };
    static int HazardsAhead(const Controller& c, const RopeBase& seg, float fromX, Hazard* out, int capacity);

    Skill m_skill;
    platform::Random m_random;
    const RopeBase* m_turnedOn = nullptr;
    int m_turnedScore = -1;
    const RopeBase* m_fumbledOn = nullptr;
    int m_fumbledScore = -1;
    bool m_fumbleCorner = false;
    bool m_wasJumping = false;
    float m_jumpStartX = 0.0f;
    const RopeBase* m_jumpSeg = nullptr;
    bool m_askedAgain = false;
    bool m_tutorialTapped = false;
    bool m_skipJump = false;
    float m_nextJumpCheckX = -1e9f;
    int m_taps = 0;
};
