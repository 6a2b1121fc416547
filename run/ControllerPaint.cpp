// The run controller's paint: the strips on the path's top and the drips down its side, from fixed pools.
#include "run/Controller.h"

#include <cmath>

#include "actors/Player.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "run/RopeBase.h"

using HandyUtilities::PoolSystem::TransformPool;

namespace {
constexpr float SPILL_SIDE_HEADING = 300.0f;
constexpr float SPILL_LIFT = 0.006f;
} // namespace

void Controller::ResetPaint() {
    if (paintTransformPool()) paintTransformPool()->Reset();
    currentPaint = nullptr;
    spills.clear();
    spillOrder = 0;
    for (SpillTransform& marker : spillTransformPool)
        marker.transfrom->SetPosition(glm::vec3(0.0f, PARKED_SPILL_Y, 0.0f));
}

void Controller::AddNewPaint(RopeBase& rope, float xPos) {
    TransformPool* pool = paintTransformPool();
    if (!pool) return;
    platform::Node* strip = pool->Pick();
    if (!strip) return;
    currentPaint = strip;
    const glm::vec3 size = PlayerMeshSize();
    glm::vec3 scale = strip->localScale();
    scale.x = 2.0f * size.x;
    strip->SetLocalScale(scale);
    strip->SetRotation(rope.node().rotation());
    if (std::isinf(xPos) && xPos > 0.0f) xPos = (player ? PlayerNode().localPosition().x : 0.0f) - size.x;
    strip->SetPosition(rope.node().TransformPoint(glm::vec3(xPos, 0.0f, 0.0f)));
    paintStartPoint = xPos;
    currentPaintLocalX = xPos;
}

void Controller::AddSpill(RopeBase& rope, float width, float /*offset*/, float length) {
    if (width < 0.0f || spillTransformPool.empty()) return;
    if (spillOrder >= static_cast<int>(spillTransformPool.size())) spillOrder = 0;
    platform::Random& random = engine().random();
    if (length == 0.0f) length = spillSettings.length.Get(random);
    if (width == 0.0f) width = spillSettings.width.Get(random);
    const float dripSpeed = spillSettings.speed.Get(random);
    float z = 0.5f * rope.meshSize().z + SPILL_LIFT;
    // The drips run down the outer side of each zig-zag segment.
    if (rope.heading() < SPILL_SIDE_HEADING) z = -z;
    const float side = z >= 0.0f ? 1.0f : -1.0f;
    const int index = spillOrder;
    SpillTransform& marker = spillTransformPool[static_cast<std::size_t>(index)];
    ++spillOrder;
    marker.quad->SetLocalScale(glm::vec3(width, 0.0f, -side));
    marker.transfrom->SetPosition(rope.node().TransformPoint(glm::vec3(lastSpillXpos, SPILL_LIFT, z)));
    marker.transfrom->SetRotation(rope.node().rotation());
    spills.push_back(Spill{length, dripSpeed, width, index, 0.0f});
    lastSpillXpos += width;
    marker.circle->SetLocalScale(glm::vec3(width, 0.0f, -side));
    if (static_cast<int>(spills.size()) > spillAmount) spills.erase(spills.begin());
}
