// The pool of IPoolable components: rotation, first-free search, views and reset through Prepare.
#include "utilities/pool/InterfacePool.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Behaviour.h"
#include "tests/utilities/pool/PoolTestKit.h"

namespace pool_test {
namespace {

using HandyUtilities::PoolSystem::InterfacePool;
using HandyUtilities::PoolSystem::IPoolable;

// Runs the interface-based pool on a component that implements IPoolable by itself, without the
// PooledObject base. The pool reaches a copy through that interface, and the copy's own flag,
// changed in SetActive, decides whether it counts as free. The test follows one pool through
// building, picking until nothing is free, releasing one copy and resetting, so each step relies
// on the cursor and flags left by the one before.
class Gem : public platform::Cloneable<Gem, platform::Behaviour>, public IPoolable {
public:
    platform::Node* cachedTransform() const override { return m_node; }
    void Init() override { m_node = nodePtr(); }
    void Pick() override { SetActive(true); }
    bool IsReadyToPick() const override { return !m_inUse; }
    // Only counts. That copies are free and hidden after Reset must therefore come from the pool
    // calling SetActive(false), not from here.
    void Prepare() override { ++prepareCalls; }
    void SetActive(bool active) override {
        m_inUse = active;
        node().SetActive(active);
    }

    int kind = 0;
    int prepareCalls = 0;

private:
    platform::Node* m_node = nullptr;
    // Starts as in use, so a new copy is ready only once the pool has deactivated it.
    bool m_inUse = true;
};

class InterfacePoolTest : public PoolFixture {
protected:
    Gem& MakeGem(const char* name, int kind) {
        Gem* gem = engine.scene().CreateNode(name)->AddComponent<Gem>();
        gem->kind = kind;
        return *gem;
    }
};

TEST_F(InterfacePoolTest, BuildsInRotationAndPicksLikeTheTypedPool) {
    Gem* sources[] = {&MakeGem("Ruby", 0), &MakeGem("Jade", 1)};
    InterfacePool<Gem> pool(sources, 3);
    CountOverUse(pool);
    EXPECT_EQ(pool.parentNode()->name(), "Ruby_pool");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pool[i]->kind, i % 2);
        EXPECT_EQ(pool[i]->cachedTransform(), pool[i]->nodePtr());
        EXPECT_TRUE(pool[i]->IsReadyToPick());
    }

    EXPECT_EQ(pool.Pick(), pool[0]);
    EXPECT_EQ(pool.PickReadyOne(), pool[1]);
    EXPECT_EQ(pool.PickReadyOne(), pool[2]);
    EXPECT_EQ(pool.order(), 0);
    // With all three copies in use the search returns null, reports one over-use and still moves
    // the cursor from 0 to 1.
    EXPECT_EQ(pool.PickReadyOne(), nullptr);
    EXPECT_EQ(overUse, 1);
    EXPECT_EQ(pool.order(), 1);

    pool[1]->SetActive(false);
    std::vector<Gem*> free(pool.GetObjects(true).begin(), pool.GetObjects(true).end());
    EXPECT_EQ(free, (std::vector<Gem*>{pool[1]}));
    EXPECT_EQ(pool.GetObjects(false).Count(), 2);

    pool.Reset();
    EXPECT_EQ(pool.order(), 0);
    for (Gem* gem : pool) {
        EXPECT_EQ(gem->prepareCalls, 1);
        EXPECT_TRUE(gem->IsReadyToPick());
        EXPECT_FALSE(gem->node().activeSelf());
    }
}

} // namespace
} // namespace pool_test
