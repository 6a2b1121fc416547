// Node transforms (cached world matrix, dirty on change), hierarchy links and activation.
#include "platform/scene/Node.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/MathUtil.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

namespace platform {

// Keeps each node's local pose as the stored truth and derives the world pose on demand. Pose
// setters write local values and flag the subtree through MarkDirty; the next world read passes
// through UpdateWorld, which refreshes the ancestors first. World-space setters convert their
// value into the parent's space and end in the local setters. Unlink and LinkUnder splice the
// sibling list, and PropagateActive carries activation down the tree and tells the scene about
// behaviours whose state flipped.
Node::Node(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

Node::~Node() = default;

Node* Node::GetChild(int index) const {
    Node* c = m_firstChild;
    for (int i = 0; c && i < index; ++i)
        c = c->m_next;
    return c;
}

// Each path segment takes the first child with that name and does not go back to try a later
// sibling of the same name. With "a/b" and two children called "a", only the first is searched for
// "b".
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const Node* found = nullptr;
        for (Node* c = current->m_firstChild; c; c = c->m_next) {
            if (c->m_name == head) {
                found = c;
                break;
            }
        }
        current = found;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves `current` at this node, which counts as not found; a failed segment has
    // already made it null.
    return const_cast<Node*>(current == this ? nullptr : current);
}

Node* Node::FindDeep(std::string_view name) const {
    for (Node* c = m_firstChild; c; c = c->m_next) {
        if (c->m_name == name) return c;
        if (Node* d = c->FindDeep(name)) return d;
    }
    return nullptr;
}

// A node counts as a child of itself here, which SetParent relies on to refuse parenting a node to
// itself.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = this; p; p = p->m_parent)
        if (p == ancestor) return true;
    return false;
}

// Only the node's own links are cut; its children stay attached to it and move along.
void Node::Unlink() {
    if (!m_parent) return;
    if (m_prev)
        m_prev->m_next = m_next;
    else
        m_parent->m_firstChild = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
    else
        m_parent->m_lastChild = m_prev;
    --m_parent->m_childCount;
    m_parent = m_next = m_prev = nullptr;
}

// Appends as the last child. The node must be unlinked beforehand, because its old neighbours are
// not repaired here.
void Node::LinkUnder(Node* parent) {
    m_parent = parent;
    if (!parent) return;
    m_prev = parent->m_lastChild;
    if (m_prev)
        m_prev->m_next = this;
    else
        parent->m_firstChild = this;
    parent->m_lastChild = this;
    ++parent->m_childCount;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(this)) return; // would make a cycle
    // The world pose has to be read before the links change, since afterwards it would be computed
    // through the new parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasRoot = m_parent == nullptr;
    Unlink();
    LinkUnder(parent);
    m_scene->OnReparented(this, wasRoot, parent == nullptr);
    if (worldPositionStays) {
        if (parent) {
            m_localPosition = parent->InverseTransformPoint(worldPos);
            m_localRotation = glm::normalize(glm::inverse(parent->rotation()) * worldRot);
            const glm::vec3 ps = parent->lossyScale();
            // Undoes the parent's scale per axis: a world scale of 3 under a parent scale of 2
            // gives a local scale of 1.5. A zero parent axis gives 0 instead of a division by
            // zero.
            m_localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                     ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            m_localPosition = worldPos;
            m_localRotation = worldRot;
            m_localScale = worldScale;
        }
    }
    // Needed even when the local pose is kept, because the same local values mean another world
    // pose under the new parent.
    MarkDirty();
    PropagateActive(parent ? parent->m_activeInHierarchy : true);
}

void Node::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    PropagateActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

// A node is active in the hierarchy only when its own flag and its whole parent chain are on. An
// unchanged result ends the walk, as nothing below can change either.
void Node::PropagateActive(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    // Stored before the scene is told, because OnBehaviourActivated reads this flag to decide
    // whether to call OnEnable.
    m_activeInHierarchy = now;
    for (const auto& c : m_components) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        if (now)
            m_scene->OnBehaviourActivated(b);
        else
            m_scene->OnBehaviourDeactivated(b);
    }
    for (Node* c = m_firstChild; c; c = c->m_next)
        c->PropagateActive(now);
}

void Node::MarkDirty() {
    if (m_worldDirty) return; // a dirty node's subtree is dirty already
    m_worldDirty = true;
    for (Node* c = m_firstChild; c; c = c->m_next)
        c->MarkDirty();
}

void Node::UpdateWorld() const {
    if (!m_worldDirty) return;
    // Builds translation * rotation * scale, so scale acts first: with position (1,0,0), no
    // rotation and scale 2, the local point (1,0,0) lands at (3,0,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation);
    local = glm::scale(local, m_localScale);
    if (m_parent) {
        // This call also brings the parent's cached rotation and scale up to date, so the next two
        // lines can read those fields directly. It must stay first.
        m_localToWorld = m_parent->localToWorld() * local;
        m_worldRotation = glm::normalize(m_parent->m_worldRotation * m_localRotation);
        m_worldScale = m_parent->m_worldScale * m_localScale;
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    m_worldDirty = false;
}

void Node::SetLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    MarkDirty();
}

void Node::SetLocalRotation(const glm::quat& q) {
    m_localRotation = glm::normalize(q);
    MarkDirty();
}

void Node::SetLocalScale(const glm::vec3& s) {
    m_localScale = s;
    MarkDirty();
}

glm::vec3 Node::localEulerAngles() const {
    return ToEuler(m_localRotation);
}

void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

const glm::mat4& Node::localToWorld() const {
    UpdateWorld();
    return m_localToWorld;
}

// Inverted anew on each call, not cached; callers with many points should keep the result.
glm::mat4 Node::worldToLocal() const {
    return glm::inverse(localToWorld());
}

glm::vec3 Node::position() const {
    return glm::vec3(localToWorld()[3]);
}

glm::quat Node::rotation() const {
    UpdateWorld();
    return m_worldRotation;
}

glm::vec3 Node::lossyScale() const {
    UpdateWorld();
    return m_worldScale;
}

void Node::SetPosition(const glm::vec3& p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

void Node::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the local part is the parent's inverse times the wanted
    // rotation.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

glm::vec3 Node::eulerAngles() const {
    return ToEuler(rotation());
}

void Node::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Node::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

// Rotation only, so the length of `d` survives; TransformVector applies scale as well.
glm::vec3 Node::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}

glm::vec3 Node::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

glm::vec3 Node::TransformVector(const glm::vec3& v) const {
    // A w of 0 leaves out the translation, where TransformPoint uses 1 to include it.
    return glm::vec3(localToWorld() * glm::vec4(v, 0.0f));
}

glm::vec3 Node::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Node::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Node::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}

void Node::Translate(const glm::vec3& delta, Space space) {
    if (space == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Node::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat r = Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Node::Attach(std::unique_ptr<Component> component) {
    // The node pointer and the list entry come before the notification, since the scene may run
    // Awake and OnEnable at once and those may use node() or GetComponent.
    component->m_node = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) m_scene->OnBehaviourAttached(b);
}

} // namespace platform
