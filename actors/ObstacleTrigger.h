// The zone in front of a rising obstacle: the player entering it sets the obstacle off.
#pragma once

#include "platform/scene/Behaviour.h"

class Obstacle;

class ObstacleTrigger : public platform::Cloneable<ObstacleTrigger, platform::Behaviour> {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    ObstacleTrigger() = default;
    ObstacleTrigger(const ObstacleTrigger& other) : Cloneable(other), obstacle(other.obstacle) {}

    Obstacle* obstacle = nullptr;

    void OnCloned(const platform::CloneMap& map) override;
    void OnTriggerEnter(platform::Collider& other) override;
};
