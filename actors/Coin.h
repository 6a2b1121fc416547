// A life pickup lying on a segment: it spins and bobs while on screen and bursts when taken.
#pragma once

#include "utilities/animation/CurvedAnimation.h"
#include "utilities/pool/PooledObject.h"

class RopeBase;
class VisibilityChecker;

class Coin : public platform::Cloneable<Coin, HandyUtilities::PoolSystem::PooledObject<Coin>> {
public:
    Coin() = default;
    Coin(const Coin& other)
        : Cloneable(other), yPos(other.yPos), rotateSpeed(other.rotateSpeed), mesh(other.mesh),
          jumpAnim(other.jumpAnim), coinMesh(other.coinMesh) {}

    // Height above the segment's axis.
    float yPos = 0.491f;
    // Degrees per second about the world's vertical axis.
    float rotateSpeed = 170.0f;
    // The visible coin, which spins and bobs.
    platform::Node* mesh = nullptr;
    // The bob: its value is the mesh's local height.
    HandyUtilities::CurvedAnimation jumpAnim;
    // Watches whether the mesh is drawn.
    VisibilityChecker* coinMesh = nullptr;

    Coin* Object() override { return this; }
    bool isVisible() const override { return true; }
    void Pick() override;
    void ResetObject() override;

    void OnCloned(const platform::CloneMap& map) override;

    // Puts the coin on `rope` at normValue of its length.
    void Place(RopeBase& rope, float normValue);
    // One frame of spin and bob; the controller calls it while the mesh is visible.
    void Animate();
    // Taken by the player: the pickup sound, then free for the pool again.
    void Explode();

private:
    void SetMeshVisible(bool visible);
};
