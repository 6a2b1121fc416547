// What a player needs of the run it slides in: the death's effects, the resurrection and the route's
// recording. The run controller implements it, so the player never reaches up into the run.
#pragma once

namespace platform {
class Node;
class ParticleSystem;
} // namespace platform

class PlayerRun {
public:
    // Played where the player dies; may be null.
    virtual platform::ParticleSystem* KillSplash() const = 0;
    // The screen effect shown while a fall is rewound; may be null.
    virtual platform::Node* Glitch() const = 0;
    // Puts the player back on the path after a rewound death.
    virtual void Ressurect() = 0;
    // The player left the path: the route stops growing.
    virtual void StopRecording() = 0;

protected:
    ~PlayerRun() = default;
};
