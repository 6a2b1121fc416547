// Only the player sets an obstacle off; the hit itself is the run controller's test.
#include "actors/ObstacleTrigger.h"

#include "actors/Obstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"

void ObstacleTrigger::OnCloned(const platform::CloneMap& map) {
    obstacle = map.Remap(obstacle);
}

void ObstacleTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!obstacle) return;
    // The player's collider may sit on a child of the tagged body.
    const platform::Rigidbody* body = other.attachedRigidbody();
    const bool isPlayer =
        other.node().CompareTag(PLAYER_TAG) || (body && body->node().CompareTag(PLAYER_TAG));
    if (isPlayer) obstacle->Activate();
}
