// Template copies: subtree, components, internal references remapped, awake order and the update order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// The tests build nodes in a Scene, run frames on the Engine and compare the callbacks that Marker
// behaviours have logged. Every Marker, copies included, writes through this one pointer, so the
// fixture must aim it at its own log before any Marker is added. The order of the entries shows
// when Awake, Start, Update and OnDisable ran.
std::vector<std::string>* g_log = nullptr;

class Marker : public Cloneable<Marker, Behaviour> {
public:
    Marker() = default;
    explicit Marker(std::string l) : label(std::move(l)) {}
    std::string label;
    Node* target = nullptr;  // points into the template; the copy must point into the copy
    Node* outside = nullptr; // a shared object outside the template stays shared
    int updates = 0;
    // On entry both pointers still hold the template's values. Remap turns a node inside the
    // template into its copy and returns any other node unchanged.
    void OnCloned(const CloneMap& map) override {
        target = map.Remap(target);
        outside = map.Remap(outside);
    }
    void Awake() override { g_log->push_back("awake " + label); }
    void Start() override { g_log->push_back("start " + label); }
    void Update() override {
        ++updates;
        g_log->push_back("update " + label);
    }
    void OnDisable() override { g_log->push_back("disable " + label); }
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    Engine engine;
    // Bound from engine, so it must stay declared after it.
    Scene& scene = engine.scene();
};

TEST_F(InstantiateTest, CopiesSubtreeAndRemapsInternalReferences) {
    Node* shared = scene.CreateNode("shared");
    Node* tpl = scene.CreateNode("coin");
    Node* child = scene.CreateNode("mesh", tpl);
    child->SetLocalPosition({0, 0.5f, 0});
    child->SetTag("Coin");
    child->SetLayer(3);
    auto* m = tpl->AddComponent<Marker>();
    m->label = "tpl";
    m->target = child;
    m->outside = shared;
    // The copy takes over the inactive state, which holds back its Awake.
    tpl->SetActive(false);

    Node* copy = scene.Instantiate(*tpl);
    auto* cm = copy->GetComponent<Marker>();
    ASSERT_NE(cm, nullptr);
    EXPECT_NE(cm, m);
    EXPECT_EQ(cm->target, copy->Find("mesh"));
    EXPECT_NE(cm->target, child);
    EXPECT_EQ(cm->outside, shared);
    EXPECT_EQ(copy->Find("mesh")->tag(), "Coin");
    EXPECT_EQ(copy->Find("mesh")->layer(), 3);
    EXPECT_FALSE(copy->activeSelf()); // copied inactive: no Awake yet
    // The template's own Awake ran inside AddComponent, while its label was still empty, so an
    // "awake tpl" could only come from the copy.
    EXPECT_TRUE(log.empty() || log.back() != "awake tpl");
}

TEST_F(InstantiateTest, AwakeOnFirstActivationAndUpdateInAttachOrder) {
    Node* a = scene.CreateNode("a");
    a->SetActive(false);
    auto* ma = a->AddComponent<Marker>();
    ma->label = "a";
    Node* b = scene.CreateNode("b");
    // Awake runs inside AddComponent when the node is active, so the label comes with the constructor.
    b->AddComponent<Marker>("b");
    EXPECT_EQ(log, (std::vector<std::string>{"awake b"}));

    // Node a is older but wakes second. The frame still handles a before b, and each behaviour's
    // Start comes right before its own first Update rather than all Starts first.
    a->SetActive(true);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(log,
              (std::vector<std::string>{"awake b", "awake a", "start a", "update a", "start b", "update b"}));

    log.clear();
    a->SetActive(false);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"disable a", "update b"}));
    EXPECT_EQ(ma->updates, 1);
}

TEST_F(InstantiateTest, DisabledBehaviourSkipsUpdate) {
    Node* a = scene.CreateNode("a");
    auto* m = a->AddComponent<Marker>();
    m->label = "a";
    // Disabled before its first frame, so no Update has run yet and the count must stay at zero.
    m->SetEnabled(false);
    engine.RunFrame(0.016f);
    EXPECT_EQ(m->updates, 0);
    m->SetEnabled(true);
    engine.RunFrame(0.016f);
    EXPECT_EQ(m->updates, 1);
}

TEST_F(InstantiateTest, DestroyRemovesAtEndOfFrame) {
    Node* a = scene.CreateNode("a");
    scene.CreateNode("b", a);
    auto* m = a->AddComponent<Marker>();
    m->label = "a";
    const auto before = scene.nodeCount();
    scene.Destroy(a);
    // Destroy only marks the node. It still counts until the frame has run, so pointers to it hold
    // until then.
    EXPECT_EQ(scene.nodeCount(), before);
    engine.RunFrame(0.016f);
    // Two fewer, because the child b goes with its parent.
    EXPECT_EQ(scene.nodeCount(), before - 2);
    EXPECT_EQ(scene.Find("a"), nullptr);
}

} // namespace
