// A scene node: transform hierarchy, activation, name, tag, layer, and the components it carries.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"

namespace platform {

// Combines a transform, a place in the tree and a set of components in one object. The local pose,
// the links and the own active flag are the stored state; the world pose and the hierarchy flag
// are derived from them and kept as caches. Nodes refer to one another through raw pointers,
// because the scene holds their ownership, while each node owns its components. Components enter
// through Attach, which reports behaviours to the scene, and the templated lookups search them by
// dynamic type.
class Scene;
class Behaviour;

enum class Space { Self, World };

class Node {
public:
    // Neither registers the node with the scene nor links it; Scene::CreateNode does both.
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene& scene() const { return *m_scene; }

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    // Hierarchy. Children keep their order; reparenting never allocates.
    Node* parent() const { return m_parent; }
    // With `worldPositionStays` the local pose is recomputed to hold the world pose; otherwise the
    // local values are kept and the node moves with its new parent. A parent inside this node's
    // own subtree is ignored.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int childCount() const { return m_childCount; }
    Node* GetChild(int index) const;
    Node* firstChild() const { return m_firstChild; }
    Node* nextSibling() const { return m_next; }
    // A descendant by name, or a path of names separated by '/'.
    Node* Find(std::string_view path) const;
    // The first descendant (depth first) with that name.
    Node* FindDeep(std::string_view name) const;
    bool IsChildOf(const Node* ancestor) const;

    // Activation.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Under an inactive parent this changes only the own flag; the effect shows once the parent
    // becomes active.
    void SetActive(bool active);

    // Local pose.
    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // The per-axis product of the scales up the chain. It cannot express the shear that rotated
    // children get under a non-uniformly scaled parent, hence only an approximation there.
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;
    // Local +X, +Y, +Z in world space.
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;
    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // Must precede Attach: the scene reads the pass bits while registering the behaviour and
        // sorts it into its update lists by them.
        if constexpr (std::is_base_of_v<Behaviour, T>) raw->SetPasses(Behaviour::PassesOf<T>());
        Attach(std::move(c));
        return raw;
    }
    // Matches by dynamic_cast, so a base class or interface finds derived components too; the
    // earliest attached match wins.
    template <class T> T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This node or a descendant, depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive node has no active descendants, so the whole branch can be skipped.
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Node* c = m_firstChild; c; c = c->m_next)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to `out` without clearing it, so results of several calls can be gathered in one
    // vector.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Node* c = m_firstChild; c; c = c->m_next)
            c->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    void Attach(std::unique_ptr<Component> component);

private:
    // The scene links new nodes and fills in copies by writing the fields directly, without the
    // setters' notifications.
    friend class Scene;
    void Unlink();
    void LinkUnder(Node* parent);
    // Must follow each change to the local pose or the parent, or world reads return stale values.
    void MarkDirty();
    void UpdateWorld() const;
    void PropagateActive(bool parentActive);

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;

    Node* m_parent = nullptr;
    Node* m_firstChild = nullptr;
    Node* m_lastChild = nullptr;
    Node* m_next = nullptr;
    Node* m_prev = nullptr;
    int m_childCount = 0;

    bool m_activeSelf = true;
    // Cached result of the own flag combined with the parent's; PropagateActive keeps it current.
    bool m_activeInHierarchy = true;

    glm::vec3 m_localPosition{0.0f};
    // glm takes w first, so this is the identity rotation.
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};

    // Mutable because const getters refresh the cache. While a node is dirty its whole subtree is
    // too, which lets MarkDirty stop early; a new node starts dirty.
    mutable bool m_worldDirty = true;
    mutable glm::mat4 m_localToWorld{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_worldScale{1.0f};

    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace platform
