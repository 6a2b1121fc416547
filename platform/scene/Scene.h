// Owns every node; copies templates; updates behaviours in a fixed order (the order they were attached).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Node.h"

namespace platform {

class Behaviour;
class Engine;

class Scene {
public:
    explicit Scene(Engine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *m_engine; }
    bool hasEngine() const { return m_engine != nullptr; }

    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Copies a subtree with its components; references inside the subtree point at the copy.
    Node* Instantiate(const Node& source, Node* parent = nullptr);
    // Removes the node and its subtree at the end of the frame.
    void Destroy(Node* node);
    void FlushDestroyed();

    // A root node by name, or a path "root/child/...".
    Node* Find(std::string_view path) const;
    std::size_t nodeCount() const { return m_nodes.size(); }
    std::size_t behaviourCount() const { return m_behaviourCount; }
    // Every attached behaviour in update order (read-only, for the renderer's walk); one destroyed this
    // frame reads as null until the end of the frame.
    const std::vector<Behaviour*>& behaviours() const { return m_behaviours; }

    void FixedUpdate();
    void Update();
    void LateUpdate();

    // Notifications from nodes.
    void OnBehaviourAttached(Behaviour* b);
    void OnBehaviourActivated(Behaviour* b);
    void OnBehaviourDeactivated(Behaviour* b);
    void OnReparented(Node*, bool, bool) {}

private:
    Node* CloneRecursive(const Node& source, Node* parent, CloneMap& map, std::vector<Component*>& clones);
    void DestroyRecursive(Node* node);
    template <class F> void ForEachActive(std::vector<Behaviour*>& list, F&& f);

    Engine* m_engine;
    std::vector<std::unique_ptr<Node>> m_nodes;
    std::vector<Behaviour*> m_behaviours;
    // The behaviours of each pass, in attach order.
    std::vector<Behaviour*> m_updateList, m_lateList, m_fixedList;
    std::size_t m_behaviourCount = 0;
    std::vector<Node*> m_pendingDestroy;
    int m_cloneDepth = 0;
};

} // namespace platform
