// Where the current run is: its segments and level, the player's progress along the path, the jump, and
// what the run loop carries from frame to frame. A build resets it.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/Level.h"

namespace platform {
class Collider;
class Node;
} // namespace platform

class RopeBase;

struct RunState {
    // The contact test's reused result buffer.
    static constexpr int COLLIDER_CACHE_SIZE = 10;

    // The segments in path order.
    std::vector<RopeBase*> ropePool;
    std::vector<platform::Node*> arrows;
    Level currentLevel;
    int levelIndex = -1;
    int pathIndex = 0;
    // The last obstacle index drawn; two draws in a row never repeat.
    int prevIndex = -1;
    int closestRope = 0;
    int nextTeleportIn = 0;
    int ropesSpawnedSinceLastTeleport = 0;
    bool teleportInPlaced = false;
    int firstLife = 0;
    float defSpeed = 10.0f;
    glm::vec3 startPos{0.0f};
    // The frame rate asked of the host.
    int targetFrameRate = 0;
    bool isJumping = false;
    bool doubleJumped = false;
    float damp = 0.0f;
    bool fadingOut = false;
    std::vector<platform::Node*> droppingCubes;
    float jumpCurveLastKey = 0.0f;
    int obstacleLayer = -1;
    int coinLayer = -1;
    // The glitch screen effect, switched on and off as a whole; none when the scene has none.
    platform::Node* glitch = nullptr;
    // How far the player is before the current segment's corner (negative once past it).
    float distance = 0.0f;
    // The segment the player was on at the last tap or kill.
    RopeBase* lastRope = nullptr;
    // Set by the tutorial prompts, cleared by the tutorial screen: the player eases to a stop.
    bool slowDown = false;
    float jumpTimer = 0.0f;
    // A tap came during a jump: jump again on landing if an obstacle is near.
    bool waitingForJumpAgain = false;
    bool postJumping = false;
    float postJumpTimer = 0.0f;
    // Set by the resurrection: the next corner turns by itself.
    bool justRessurected = false;
    glm::vec2 teleportMatOffset{0.0f};
    std::array<platform::Collider*, COLLIDER_CACHE_SIZE> colliderCache{};
};
