// Node ownership, template copies, destruction and the per-frame behaviour passes.
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/Behaviour.h"

namespace platform {

// Owns the nodes in one flat list and drives their behaviours through Awake, OnEnable, Start and
// the per-frame passes. Attaching puts a behaviour into the lists its pass bits select, and
// activation wakes it. Copying a template holds activation back until the whole subtree exists and
// its references are remapped. Destruction is queued by Destroy and carried out by FlushDestroyed,
// which should run outside the passes because it compacts the lists they walk.
Scene::Scene(Engine* engine) : m_engine(engine) {}

Scene::~Scene() {
    // Behaviours must not call back into a half-destroyed scene.
    m_behaviours.clear();
    m_updateList.clear();
    m_lateList.clear();
    m_fixedList.clear();
    m_nodes.clear();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    m_nodes.push_back(std::make_unique<Node>(*this, std::move(name)));
    Node* n = m_nodes.back().get();
    if (parent) {
        n->LinkUnder(parent);
        // A new node's own flag is on, so the parent's state is the full answer. It has no
        // components yet, so nobody needs to be notified.
        n->m_activeInHierarchy = parent->m_activeInHierarchy;
    }
    return n;
}

Node* Scene::CloneRecursive(const Node& source, Node* parent, CloneMap& map,
                            std::vector<Component*>& clones) {
    Node* copy = CreateNode(source.m_name, parent);
    copy->m_tag = source.m_tag;
    copy->m_layer = source.m_layer;
    copy->m_localPosition = source.m_localPosition;
    copy->m_localRotation = source.m_localRotation;
    copy->m_localScale = source.m_localScale;
    copy->m_activeSelf = source.m_activeSelf;
    // Worked out directly, since PropagateActive would notify behaviours in the middle of the
    // copy.
    copy->m_activeInHierarchy = (parent ? parent->m_activeInHierarchy : true) && source.m_activeSelf;
    map.Add(&source, copy);
    for (const auto& c : source.m_components) {
        std::unique_ptr<Component> clone = c->Clone();
        // Components are mapped as well as nodes, so a reference to a sibling component can also
        // be redirected.
        map.Add(c.get(), clone.get());
        clones.push_back(clone.get());
        copy->Attach(std::move(clone));
    }
    for (Node* c = source.m_firstChild; c; c = c->m_next)
        CloneRecursive(*c, copy, map, clones);
    return copy;
}

Node* Scene::Instantiate(const Node& source, Node* parent) {
    CloneMap map;
    std::vector<Component*> clones;
    // While this is above zero, attached behaviours are registered but not woken.
    ++m_cloneDepth;
    Node* root = CloneRecursive(source, parent, map, clones);
    // Runs after the full copy, because a component may refer to a node that was copied later than
    // itself.
    for (Component* c : clones)
        c->OnCloned(map);
    --m_cloneDepth;
    // Awake comes last, so it sees a complete subtree with its references already remapped.
    for (Component* c : clones) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b && b->node().activeInHierarchy()) OnBehaviourActivated(b);
    }
    return root;
}

void Scene::OnBehaviourAttached(Behaviour* b) {
    if (!b->m_registered) {
        b->m_registered = true;
        m_behaviours.push_back(b);
        if (b->m_passes & PASS_UPDATE) m_updateList.push_back(b);
        if (b->m_passes & PASS_LATE) m_lateList.push_back(b);
        if (b->m_passes & PASS_FIXED) m_fixedList.push_back(b);
        ++m_behaviourCount;
    }
    if (m_cloneDepth == 0 && b->node().activeInHierarchy()) OnBehaviourActivated(b);
}

// Awake runs once per behaviour, at its first activation; OnEnable runs on each activation while
// the behaviour is enabled.
void Scene::OnBehaviourActivated(Behaviour* b) {
    if (m_cloneDepth > 0) return;
    if (!b->m_awoken) {
        b->m_awoken = true;
        b->Awake();
    }
    // Checked after Awake, which may itself have disabled the behaviour or deactivated its node.
    if (b->m_enabled && b->node().activeInHierarchy()) b->OnEnable();
}

void Scene::OnBehaviourDeactivated(Behaviour* b) {
    if (m_cloneDepth > 0) return;
    // A behaviour that was never woken had no OnEnable, so it gets no OnDisable.
    if (b->m_awoken && b->m_enabled) b->OnDisable();
    if (m_engine) m_engine->routines().StopAll(b);
}

// Only queues the node, so behaviours can destroy themselves or others during a pass. Null and
// repeated requests are ignored.
void Scene::Destroy(Node* node) {
    if (node && std::find(m_pendingDestroy.begin(), m_pendingDestroy.end(), node) == m_pendingDestroy.end())
        m_pendingDestroy.push_back(node);
}

void Scene::DestroyRecursive(Node* node) {
    // Each call unlinks the child it destroys, so the first child advances until none is left.
    while (node->m_firstChild)
        DestroyRecursive(node->m_firstChild);
    for (const auto& c : node->m_components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            if (m_engine) {
                m_engine->routines().StopAll(b);
                m_engine->invoker().CancelAll(b);
            }
            auto it = std::find(m_behaviours.begin(), m_behaviours.end(), b);
            if (it != m_behaviours.end()) {
                *it = nullptr;
                --m_behaviourCount;
            }
            for (auto* list : {&m_updateList, &m_lateList, &m_fixedList})
                std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
        }
    }
    // Removes the parent's and siblings' pointers to this node before the erase below frees it.
    node->Unlink();
    auto it = std::find_if(m_nodes.begin(), m_nodes.end(), [node](const auto& p) { return p.get() == node; });
    if (it != m_nodes.end()) m_nodes.erase(it);
}

void Scene::FlushDestroyed() {
    if (m_pendingDestroy.empty()) return;
    std::vector<Node*> pending;
    // Swapped out first, so a Destroy call made during the teardown goes into the next batch and
    // does not alter the vector being walked.
    pending.swap(m_pendingDestroy);
    for (Node* n : pending) {
        // A node may already be gone with an ancestor destroyed in the same batch.
        bool alive = std::any_of(m_nodes.begin(), m_nodes.end(), [n](const auto& p) { return p.get() == n; });
        if (alive) DestroyRecursive(n);
    }
    for (auto* list : {&m_behaviours, &m_updateList, &m_lateList, &m_fixedList})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
}

Node* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Only roots match the first segment. Roots sharing a name are tried in turn: if just the
    // second "A" has a child "B", "A/B" still finds it.
    for (const auto& n : m_nodes) {
        if (n->m_parent || n->m_name != head) continue;
        if (slash == std::string_view::npos) return n.get();
        if (Node* found = n->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

template <class F> void Scene::ForEachActive(std::vector<Behaviour*>& list, F&& f) {
    // Index loop: behaviours attached during the pass join it at the end.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b || !b->m_enabled || !b->node().activeInHierarchy()) continue;
        // Start runs right before the first pass that reaches the behaviour while active. The flag
        // is shared by the three lists, so a behaviour in several of them starts once.
        if (!b->m_started) {
            b->m_started = true;
            b->Start();
            // Start may have switched the behaviour or its node off, in which case this pass skips
            // it.
            if (!b->m_enabled || !b->node().activeInHierarchy()) continue;
        }
        f(b);
    }
}

void Scene::FixedUpdate() {
    ForEachActive(m_fixedList, [](Behaviour* b) { b->FixedUpdate(); });
}

void Scene::Update() {
    ForEachActive(m_updateList, [](Behaviour* b) { b->Update(); });
}

void Scene::LateUpdate() {
    ForEachActive(m_lateList, [](Behaviour* b) { b->LateUpdate(); });
}

} // namespace platform
