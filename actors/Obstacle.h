// Something on a segment the player must jump over; some rise away when the player comes near, some slide in.
#pragma once

#include "platform/time/Routine.h"
#include "utilities/pool/PooledObject.h"

class Obstacle : public platform::Cloneable<Obstacle, HandyUtilities::PoolSystem::PooledObject<Obstacle>> {
public:
    static constexpr float JUMP_HEIGHT = 50.0f;
    static constexpr float JUMP_SECONDS = 3.0f;
    static constexpr float MOVE_SPEED = 3.0f;

    Obstacle() = default;
    Obstacle(const Obstacle& other) : Cloneable(other), canJump(other.canJump), canMove(other.canMove) {}

    // Template setting: rises when the player enters its trigger zone.
    bool canJump = false;
    // Tested by Activate; nothing sets it.
    bool activated = false;
    // Template setting: slides toward the segment's start once the player turns onto its segment.
    bool canMove = false;

    Obstacle* Object() override { return this; }
    bool isVisible() const override { return true; }

    // The player entered the trigger zone.
    void Activate();
    // Slides toward local x = maxX at MOVE_SPEED and stops there; an obstacle already there stays.
    void StartMoving(float maxX);

private:
    static platform::Routine JumpUp(Obstacle* self);
    static platform::Routine Moving(Obstacle* self, float maxX);
};
