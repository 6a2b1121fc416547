// Segment shape, chaining, placement, hiding and the obstacle query.
#include "actors/RopeBase.h"

#include <limits>

#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "actors/Pillar.h"
#include "actors/Teleport.h"
#include "platform/engine/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"
#include "utilities/pool/TransformPool.h"

namespace {
// Keeps one pooled path segment in shape and tracks what is placed on it. SetLength sets the body
// and the out marker, and Connect puts the next segment at that marker, cleared of its last
// contents. The Place methods then parent pooled objects to the segment and note them in lists and
// flags, which the Hide methods and IsCloseToObstacle read. Positions are worked out from the
// current length, so SetLength has to come before both chaining and placing. The lists hold plain
// pointers to objects the segment does not delete.
constexpr std::size_t COIN_CAPACITY = 3;
// Four obstacle slots at most.
constexpr std::size_t OBSTACLE_CAPACITY = 4;
constexpr std::size_t CUBE_CAPACITY = 3;
// Pooled pillars stay parented to the last segment that took them, so the search may find many.
constexpr std::size_t PILLAR_SEARCH_CAPACITY = 64;
// Headings are read back from a quaternion; 315 may come back a hair below.
constexpr float HEADING_TOLERANCE = 0.01f;
// Connect negates the heading, so a chain alternates between two values such as 45 and 315. This
// one marks the segments whose pillars start at negative z.
constexpr float SIDE_HEADING = 315.0f;

// The two private lists come in as arguments because a free function cannot reach them. Filling a
// list up to its reserved size needs no further allocation, and clear() keeps that capacity for
// the next use.
void Reserve(RopeBase& r, std::vector<Obstacle*>& obstacles, std::vector<platform::Node*>& cubes) {
    r.childCoins.reserve(COIN_CAPACITY);
    r.childPIllars.reserve(PILLAR_SEARCH_CAPACITY);
    obstacles.reserve(OBSTACLE_CAPACITY);
    cubes.reserve(CUBE_CAPACITY);
}
} // namespace

RopeBase::RopeBase() {
    Reserve(*this, m_childObstacles, m_childCubes);
}

// Coins, obstacles, cubes, gates and flags are left out, so a copy starts empty and never hides
// objects held by its source. Capacity is not carried over either, hence the second Reserve. The
// copied part pointers still name the source's nodes until OnCloned remaps them.
RopeBase::RopeBase(const RopeBase& other)
    : Cloneable(other), score(other.score), pathSwitch(other.pathSwitch), m_in(other.m_in),
      m_out(other.m_out), m_rope(other.m_rope), m_paintedRope(other.m_paintedRope),
      m_linesTransform(other.m_linesTransform), m_length(other.m_length) {
    Reserve(*this, m_childObstacles, m_childCubes);
}

void RopeBase::SetParts(const Parts& parts) {
    m_in = parts.in;
    m_out = parts.out;
    m_rope = parts.rope;
    m_paintedRope = parts.paintedRope;
    m_linesTransform = parts.linesTransform;
}

void RopeBase::OnCloned(const platform::CloneMap& map) {
    m_in = map.Remap(m_in);
    m_out = map.Remap(m_out);
    m_rope = map.Remap(m_rope);
    m_paintedRope = map.Remap(m_paintedRope);
    m_linesTransform = map.Remap(m_linesTransform);
}

// Needs m_rope to name this segment's own body, so SetParts or OnCloned comes first. The visible
// piece is looked up before meshSize is read; without it the size falls back to 1 on each axis.
void RopeBase::Init() {
    PooledObject::Init();
    m_mesh = m_rope ? m_rope->GetChild(0) : nullptr;
    if (!m_mesh)
        platform::LogError("RopeBase '%s': the body has no visible piece; the segment shows nothing",
                           node().name().c_str());
    const glm::vec3 size = meshSize();
    m_longMeshSize = glm::vec3(LONG_MESH_X, size.y, size.z);
}

// Only hides the node. What lies on the segment stays listed until Connect clears it for the next
// use.
void RopeBase::ResetObject() {
    SetActive(false);
}

glm::vec3 RopeBase::meshSize() const {
    return m_mesh ? m_mesh->localScale() : glm::vec3(1.0f);
}

void RopeBase::SetMeshSize(const glm::vec3& size) {
    if (m_mesh) m_mesh->SetLocalScale(size);
}

float RopeBase::heading() const {
    return node().localEulerAngles().y;
}

// ---- shape ----

void RopeBase::SetLength(float length) {
    m_length = length;
    if (m_rope) {
        glm::vec3 s = m_rope->localScale();
        s.x = length;
        m_rope->SetLocalScale(s);
    }
    if (m_out) {
        glm::vec3 p = m_out->localPosition();
        // The marker sits half a path width before the end, so the next segment's start falls
        // inside this one's corner. Length 10 and width 1 put it at 9.5.
        p.x = length - 0.5f * meshSize().z;
        m_out->SetLocalPosition(p);
    }
    if (m_linesTransform) {
        glm::vec3 p = m_linesTransform->localPosition();
        p.x = 0.5f * length;
        m_linesTransform->SetLocalPosition(p);
    }
}

// The short form keeps the current y and z, while the long form brings back those recorded by
// Init. The piece is then moved to half its x scale, 0.5 when short and 5 when long.
void RopeBase::MakeMeshLong(bool isLong) {
    const glm::vec3 size = meshSize();
    SetMeshSize(isLong ? m_longMeshSize : glm::vec3(1.0f, size.y, size.z));
    if (!m_mesh) return;
    glm::vec3 p = m_mesh->localPosition();
    p.x = 0.5f * meshSize().x;
    m_mesh->SetLocalPosition(p);
}

// The overlay starts half a width before the segment and is lengthened by the same amount. With
// width 1 and value 3 the scale is 3.5 and the offset -0.5, which add up to 3. Zero or a negative
// value parks it.
void RopeBase::SetPaintedRopeScale(float normValue, bool /*lerp*/) {
    if (!m_paintedRope) return;
    const float halfWidth = 0.5f * meshSize().z;
    glm::vec3 s = m_paintedRope->localScale();
    s.x = halfWidth + normValue;
    m_paintedRope->SetLocalScale(s);
    const float y = normValue > 0.0f ? 0.0f : PARKED_OVERLAY_Y;
    m_paintedRope->SetLocalPosition(glm::vec3(-halfWidth, y, 0.0f));
}

// ---- chaining ----

RopeBase& RopeBase::Connect(RopeBase& next) {
    for (platform::Node* cube : next.m_childCubes)
        cube->SetActive(false);
    next.m_childCubes.clear();
    next.m_tapped = false;
    next.SetActive(true);
    next.HideCoins();
    next.HideTeleport();
    next.HideObstacles();
    // Reads the marker's world position at this moment; a later SetLength here would leave `next`
    // where it was.
    if (m_out) next.node().SetPosition(m_out->position());
    // Ends a pillar slide left from the last use, which would otherwise go on writing that
    // pillar's position.
    next.StopAllRoutines();
    // Negating gives the right-angle turn only between headings like 45 and -45 (read back as
    // 315); a heading of 0 would stay 0.
    next.node().SetLocalEulerAngles(glm::vec3(0.0f, -heading(), 0.0f));
    // A segment ending at an entry gate keeps its short piece.
    MakeMeshLong(!m_hasInTeleport);
    return *this;
}

// ---- placement ----

template <class T> void RopeBase::Place(T& obj, float xPos, float angle) {
    platform::Node& n = obj.node();
    n.SetParent(&node(), false);
    n.SetLocalPosition(glm::vec3(xPos, 0.0f, 0.0f));
    n.SetLocalEulerAngles(glm::vec3(angle, 0.0f, 0.0f));
    obj.SetActive(true);
}

// normPos is a fraction of the length: 0.5 on a segment of 12 gives x = 6.
void RopeBase::PlaceObstacle(Obstacle& obstacle, float normPos) {
    m_hasOstacles = true;
    Place(obstacle, normPos * m_length, 0.0f);
    m_childObstacles.push_back(&obstacle);
}

void RopeBase::PlaceCoin(Coin& coin) {
    childCoins.push_back(&coin);
    coin.Place(*this, engine().random().Range(0.3f, 0.6f));
}

void RopeBase::PlaceTeleportIn(Teleport& teleport) {
    m_inTeleport = &teleport;
    m_hasInTeleport = true;
    Place(teleport, m_length, 0.0f);
    teleport.node().SetLocalRotation(platform::QUATERNION_IDENTITY);
    // Coins and obstacles laid earlier are cleared away, pillars are hidden too, and the gate
    // stays because it is in none of those lists.
    HideCoins();
    HideObstacles();
}

void RopeBase::PlaceTeleportOut(Teleport& teleport) {
    // The + 1 lets the upper limit itself be drawn. A draw of 4 moves the segment by (4, 0, -4).
    const int d = engine().random().Range(TELEPORT_SHIFT_MIN, TELEPORT_SHIFT_MAX + 1);
    node().SetLocalPosition(node().localPosition() +
                            glm::vec3(static_cast<float>(d), 0.0f, static_cast<float>(-d)));
    m_hasOutTeleport = true;
    m_hasInTeleport = false;
    m_outTeleport = &teleport;
    Place(teleport, 0.0f, 0.0f);
    teleport.node().SetLocalRotation(platform::QUATERNION_IDENTITY);
    HideCoins();
    HideObstacles();
}

// An empty-handed pool leaves m_childCubes unchanged, so callers check the list's size. The
// position is left to the caller.
void RopeBase::TakePillar(HandyUtilities::PoolSystem::TransformPool& pool) {
    platform::Node* pillar = pool.Pick();
    if (!pillar) return;
    pillar->SetParent(&node(), false);
    pillar->SetLocalRotation(platform::QUATERNION_IDENTITY);
    m_childCubes.push_back(pillar);
    pillar->SetActive(true);
}

void RopeBase::PlacePillars(HandyUtilities::PoolSystem::TransformPool& pool, bool side, float sideBladePos) {
    m_hasSideBlade = side;
    childPIllars.clear();
    node().GetComponentsInChildren<Pillar>(childPIllars, true);
    // Hiding comes before TakePillar, since the pool may hand back a pillar still parented here
    // and the reverse order would hide it again.
    for (Pillar* p : childPIllars)
        p->transform()->SetActive(false);
    for (platform::Node* cube : m_childCubes)
        cube->SetActive(false);
    m_childCubes.clear();
    if (m_length <= PILLARLESS_LENGTH) return;

    TakePillar(pool);
    if (m_childCubes.empty()) return;
    platform::Node* first = m_childCubes.front();
    // Pillars start far out to one side, chosen by heading: for length 12, z is 6 at heading 45
    // and -6 at 315. MovePillar later brings them in.
    const float z = heading() < SIDE_HEADING - HEADING_TOLERANCE ? 0.5f * m_length : -0.5f * m_length;
    if (side) {
        first->SetLocalPosition(glm::vec3(sideBladePos * m_length, PILLAR_HEIGHT, z));
        return;
    }
    // The random draw happens only for plain segments longer than 17. A length of 20 puts the pair
    // at x = 8 and 12; if the pool has no second one, the first still stands at 8.
    if (m_length > TWO_PILLAR_LENGTH && engine().random().Value01() < TWO_PILLAR_CHANCE) {
        TakePillar(pool);
        first->SetLocalPosition(glm::vec3(0.4f * m_length, PILLAR_HEIGHT, z));
        if (m_childCubes.size() > 1)
            m_childCubes[1]->SetLocalPosition(glm::vec3(0.6f * m_length, PILLAR_HEIGHT, z));
        return;
    }
    first->SetLocalPosition(glm::vec3(0.5f * m_length, PILLAR_HEIGHT, z));
}

// ---- hiding ----

void RopeBase::HideCoins() {
    for (Coin* c : childCoins)
        c->SetActive(false);
    childCoins.clear();
}

void RopeBase::HideObstacles() {
    m_hasOstacles = false;
    for (Obstacle* o : m_childObstacles)
        o->SetActive(false);
    // The pooled pillars stay listed, hidden, until HideCubes or PlacePillars.
    for (platform::Node* cube : m_childCubes)
        cube->SetActive(false);
    m_childObstacles.clear();
}

void RopeBase::HideCubes() {
    m_hasSideBlade = false;
    for (platform::Node* cube : m_childCubes)
        cube->SetActive(false);
    m_childCubes.clear();
}

// Dropping the pointers keeps a later call from hiding a gate that another segment has since
// taken.
void RopeBase::HideTeleport() {
    m_hasInTeleport = false;
    m_hasOutTeleport = false;
    if (m_inTeleport) m_inTeleport->SetActive(false);
    if (m_outTeleport) m_outTeleport->SetActive(false);
    m_inTeleport = nullptr;
    m_outTeleport = nullptr;
}

// ---- queries ----

bool RopeBase::IsCloseToObstacle(const glm::vec3& localPoint, float distance) const {
    // A short segment can carry the side flag without a pillar, so the list is checked before
    // front().
    if (m_hasSideBlade && !m_childCubes.empty() &&
        std::fabs(m_childCubes.front()->localPosition().x - localPoint.x) < distance)
        return true;
    // Obstacles level with or behind the point are skipped. From x = 2, obstacles at 1 and 5 give
    // a nearest of 3, which is close for distance 4 but not for 3.
    float nearest = std::numeric_limits<float>::max();
    for (const Obstacle* o : m_childObstacles) {
        const float ahead = o->node().localPosition().x - localPoint.x;
        if (ahead > 0.0f && ahead < nearest) nearest = ahead;
    }
    return nearest < distance;
}

// ---- routine ----

platform::Routine RopeBase::MovePillar(platform::Node* p) {
    const glm::vec3 pos = p->localPosition();
    const glm::vec3 target(pos.x, pos.y, pos.z > 0.0f ? MOVED_PILLAR_Z : -MOVED_PILLAR_Z);
    float t = 0.0f;
    for (;;) {
        p->SetLocalPosition(platform::Lerp(pos, target, t));
        co_await platform::NextFrame{};
        t += 2.0f * engine().clock().deltaTime();
        if (t > 1.0f) break;
    }
}
