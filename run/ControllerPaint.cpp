// The run controller's paint: the strips on the path's top and the drips down its side, from fixed pools.
#include "run/Controller.h"

#include <algorithm>
#include <cmath>

#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "platform/engine/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"

using HandyUtilities::PoolSystem::TransformPool;

namespace {
constexpr float SPILL_SIDE_HEADING = 300.0f;
constexpr float SPILL_LIFT = 0.006f;

// How far the player at local x is before the segment's corner.
float DistanceToCorner(const RopeBase& rope, float x) {
    const platform::Node* out = rope.outPoint();
    const float cornerX = out ? rope.node().InverseTransformPoint(out->position()).x : rope.length();
    return cornerX - x;
}
} // namespace

void Controller::ResetPaint() {
    if (paintTransformPool()) paintTransformPool()->Reset();
    paint.currentPaint = nullptr;
    paint.spills.clear();
    paint.spillOrder = 0;
    for (SpillTransform& marker : paint.spillTransformPool)
        marker.transfrom->SetPosition(glm::vec3(0.0f, PARKED_SPILL_Y, 0.0f));
}

void Controller::AddNewPaint(RopeBase& rope, float xPos) {
    TransformPool* pool = paintTransformPool();
    if (!pool) return;
    platform::Node* strip = pool->Pick();
    if (!strip) return;
    paint.currentPaint = strip;
    const glm::vec3 size = PlayerMeshSize();
    glm::vec3 scale = strip->localScale();
    scale.x = 2.0f * size.x;
    strip->SetLocalScale(scale);
    strip->SetRotation(rope.node().rotation());
    if (std::isinf(xPos) && xPos > 0.0f)
        xPos = (settings.player ? PlayerNode().localPosition().x : 0.0f) - size.x;
    strip->SetPosition(rope.node().TransformPoint(glm::vec3(xPos, 0.0f, 0.0f)));
    paint.paintStartPoint = xPos;
    paint.currentPaintLocalX = xPos;
}

void Controller::AddSpill(RopeBase& rope, float width, float /*offset*/, float length) {
    if (width < 0.0f || paint.spillTransformPool.empty()) return;
    if (paint.spillOrder >= static_cast<int>(paint.spillTransformPool.size())) paint.spillOrder = 0;
    platform::Random& random = engine().random();
    if (length == 0.0f) length = paint.spillSettings.length.Get(random);
    if (width == 0.0f) width = paint.spillSettings.width.Get(random);
    const float dripSpeed = paint.spillSettings.speed.Get(random);
    float z = 0.5f * rope.meshSize().z + SPILL_LIFT;
    // The drips run down the outer side of each zig-zag segment.
    if (rope.heading() < SPILL_SIDE_HEADING) z = -z;
    const float side = z >= 0.0f ? 1.0f : -1.0f;
    const int index = paint.spillOrder;
    SpillTransform& marker = paint.spillTransformPool[static_cast<std::size_t>(index)];
    ++paint.spillOrder;
    marker.quad->SetLocalScale(glm::vec3(width, 0.0f, -side));
    marker.transfrom->SetPosition(rope.node().TransformPoint(glm::vec3(paint.lastSpillXpos, SPILL_LIFT, z)));
    marker.transfrom->SetRotation(rope.node().rotation());
    // Reserved at start-up for one more than spillAmount, so neither this nor the drop below allocates.
    paint.spills.push_back(Spill(length, dripSpeed, width, index));
    paint.lastSpillXpos += width;
    marker.circle->SetLocalScale(glm::vec3(width, 0.0f, -side));
    if (static_cast<int>(paint.spills.size()) > settings.spillAmount)
        paint.spills.erase(paint.spills.begin());
}

void Controller::StretchPaint(RopeBase& rope, float x) {
    if (!paint.currentPaint) return;
    // A strip laid past the segment's end stays empty rather than flipping.
    const float room = std::max(rope.length() - paint.currentPaintLocalX, 0.0f);
    glm::vec3 scale = paint.currentPaint->localScale();
    scale.x = platform::Clamp(x + PlayerMeshSize().x - paint.paintStartPoint, 0.0f, room);
    paint.currentPaint->SetLocalScale(scale);
}

void Controller::DropSpillsAlongTheWay(RopeBase& rope, float x) {
    if (x - PlayerMeshSize().x <= paint.lastSpillXpos) return;
    // Near the corner the turn fills the rest of the segment with one drip.
    if (DistanceToCorner(rope, x) <= paint.spillSettings.width.max()) return;
    AddSpill(rope, 0.0f, 0.0f, 0.0f);
}

void Controller::UpdateSpills(float delta) {
    for (Spill& spill : paint.spills)
        spill = spill.Update(delta, paint.spillCurve,
                             paint.spillTransformPool[static_cast<std::size_t>(spill.index)]);
}

PaintState::Spill PaintState::Spill::Update(float delta, const platform::AnimationCurve& curve,
                                            const SpillTransform& t) const {
    Spill next = *this;
    if (m_timer >= 1.0f) return next;
    const float v = platform::Lerp(0.0f, length, curve.Evaluate(m_timer));
    // Past 1 the drop keeps its size and only hangs lower.
    if (v <= 1.0f) {
        glm::vec3 circleScale = t.circle->localScale();
        circleScale.y = platform::Lerp(0.0f, width, v);
        t.circle->SetLocalScale(circleScale);
    }
    const glm::vec3 circlePos = t.circle->localPosition();
    t.circle->SetLocalPosition(glm::vec3(circlePos.x, -v, circlePos.z));
    glm::vec3 quadScale = t.quad->localScale();
    quadScale.y = v;
    t.quad->SetLocalScale(quadScale);
    next.m_timer += speed * delta;
    return next;
}
