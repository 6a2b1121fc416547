// Coin placement, its spin and bob, and its burst.
#include "actors/Coin.h"

#include "actors/RopeBase.h"
#include "actors/VisibilityChecker.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"
#include "services/SoundManager.h"

// Activates the coin but clears the visibility flag, so a coin fresh from the pool isn't counted
// as on screen yet.
void Coin::Pick() {
    SetActive(true);
    SetMeshVisible(false);
}

void Coin::ResetObject() {
    SetMeshVisible(false);
    SetActive(false);
}

void Coin::SetMeshVisible(bool visible) {
    if (coinMesh) coinMesh->isVisible = visible;
}

// Points both pointers at the clone's own objects; otherwise it would spin the template's mesh.
void Coin::OnCloned(const platform::CloneMap& map) {
    mesh = map.Remap(mesh);
    coinMesh = map.Remap(coinMesh);
}

void Coin::Place(RopeBase& rope, float normValue) {
    jumpAnim.Start();
    platform::Node& n = node();
    n.SetParent(&rope.node(), false);
    // Local x runs along the rope: length 8 at normValue 0.25 gives x = 2.
    n.SetLocalPosition(glm::vec3(rope.length() * normValue, yPos, 0.0f));
}

void Coin::Animate() {
    if (!mesh) return;
    const float dt = engine().clock().deltaTime();
    mesh->Rotate(glm::vec3(0.0f, rotateSpeed * dt, 0.0f), platform::Space::World);
    glm::vec3 p = mesh->localPosition();
    // Only y is replaced; dt advances the bob, so call this once per frame.
    p.y = jumpAnim.Evaluate(dt);
    mesh->SetLocalPosition(p);
}

void Coin::Explode() {
    if (SoundManager* sound = Game::sound()) sound->Play(sound->coin1, 1.0f);
    SetActive(false);
}
