// Pool containers build once; the manager initialises its containers in order and is the instance.
#include "utilities/pool/PoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/utilities/pool/PoolTestKit.h"
#include "utilities/pool/PoolContainer.h"

namespace pool_test {
namespace {

using HandyUtilities::PoolSystem::PoolContainer;
using HandyUtilities::PoolSystem::PoolManager;
using HandyUtilities::PoolSystem::SOContainer;

// Stands in for a real container and writes its name to a log when initialised, which makes the
// manager's order visible. The tests first cover a container alone: Init builds the pool once, and
// a failed Init can be repeated after a template is set. They then cover the manager, which
// initialises its containers on waking or when Init is called, and becomes the shared instance at
// that moment.
class Recorder : public SOContainer {
public:
    Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Init() override { m_log.push_back(m_name); }

private:
    // A reference, so the vector must outlive the recorder. Recorders given the same vector
    // produce one common order.
    std::vector<std::string>& m_log;
    std::string m_name;
};

using PoolManagerTest = PoolFixture;

TEST_F(PoolManagerTest, ContainerBuildsItsPoolOnce) {
    PoolContainer<Token> container(&MakeTemplate("Coin"));
    EXPECT_EQ(container.pool(), nullptr);
    container.Init();
    ASSERT_NE(container.pool(), nullptr);
    EXPECT_EQ(container.pool()->size(), PoolContainer<Token>::DEFAULT_SIZE);
    Pool<Token>* first = container.pool();
    // Taken after the first build, so a second Init that made further copies would raise the count
    // even if the pool pointer stayed the same.
    const std::size_t nodes = engine.scene().nodeCount();
    container.Init();
    EXPECT_EQ(container.pool(), first);
    EXPECT_EQ(engine.scene().nodeCount(), nodes);
}

TEST_F(PoolManagerTest, ContainerWithoutTemplateLogsAndCanBeRetried) {
    PoolContainer<Token> container;
    platform::LogCapture log;
    container.Init();
    EXPECT_FALSE(container.initialized());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no template"));
    container.SetTemplate(&MakeTemplate("Gate"));
    // The size must be set before Init, which is where the copies are made.
    container.SetSize(2);
    container.Init();
    ASSERT_NE(container.pool(), nullptr);
    EXPECT_EQ(container.pool()->size(), 2);
}

TEST_F(PoolManagerTest, ManagerInitialisesContainersInOrderWhenItWakes) {
    std::vector<std::string> order;
    Recorder a(order, "a"), b(order, "b");
    platform::LogCapture log;
    // Waking happens inside AddComponent, so the containers are ready when it returns. The null
    // entry costs a warning but does not stop b from being initialised.
    auto* manager = MakeNode("Pools").AddComponent<PoolManager>(std::vector<SOContainer*>{&a, nullptr, &b});
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(PoolManager::instance(), manager);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "missing"));

    order.clear();
    // Passing false leaves out the initialisation on waking. Until Init is called the earlier
    // manager stays the instance.
    auto* later = MakeNode("LaterPools").AddComponent<PoolManager>(std::vector<SOContainer*>{&b}, false);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(PoolManager::instance(), manager);
    later->Init();
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
    EXPECT_EQ(PoolManager::instance(), later);

    engine.scene().Destroy(later->nodePtr());
    engine.RunFrame(1.0f / 60.0f);
    // The instance becomes null and does not fall back to the first manager, although that one is
    // still in the scene.
    EXPECT_EQ(PoolManager::instance(), nullptr);
}

} // namespace
} // namespace pool_test
