// The particle pool: where each copy's particle system is found, and fire-and-forget rotation.
#include "utilities/pool/ParticlePool.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "tests/utilities/pool/PoolTestKit.h"

namespace pool_test {
namespace {

using HandyUtilities::PoolSystem::ParticlePool;
using platform::ParticleSystem;

using ParticlePoolTest = PoolFixture;

// Checks how the particle pool pairs each copied node with a particle system and how it hands
// copies out. A pool built from one source looks below the copy, while one built from several
// looks only on the copy itself and keeps a null entry where it finds nothing. The entries of
// particles() and objects() match by index. Picking follows the cursor alone and neither reads nor
// changes whether a copy is active.
TEST_F(ParticlePoolTest, SingleSourceFindsTheParticlesBelowTheCopy) {
    platform::Node& source = MakeNode("Splash");
    platform::Node* emitter = engine.scene().CreateNode("Emitter", &source);
    emitter->SetActive(false); // found even while hidden
    emitter->AddComponent<ParticleSystem>();
    ParticlePool pool(source, 3);
    ASSERT_EQ(pool.particles().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        platform::Node* copy = pool.objects()[i];
        EXPECT_EQ(copy->parent(), pool.parentNode());
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(pool.particles()[i], copy->Find("Emitter")->GetComponent<ParticleSystem>());
    }
    EXPECT_EQ(pool.parentNode()->name(), "Splash_pool");
}

TEST_F(ParticlePoolTest, MultiSourceTakesTheParticlesFromTheCopyItself) {
    platform::Node& onSelf = MakeNode("Burst");
    onSelf.AddComponent<ParticleSystem>();
    platform::Node& below = MakeNode("Puff");
    engine.scene().CreateNode("Emitter", &below)->AddComponent<ParticleSystem>();
    platform::Node* sources[] = {&onSelf, &below};
    platform::LogCapture log;
    ParticlePool pool(sources, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        // Sources alternate, so copies 0 and 2 come from Burst and have their own system. Copies 1
        // and 3 come from Puff, whose system sits on a child, and get null. Those two make the "2
        // of 4" in the warning.
        ParticleSystem* expected = i % 2 == 0 ? pool.objects()[i]->GetComponent<ParticleSystem>() : nullptr;
        EXPECT_EQ(pool.particles()[i], expected) << "copy " << i;
    }
    EXPECT_NE(pool.particles()[0], nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "2 of 4"));
}

TEST_F(ParticlePoolTest, PicksRotateWithoutCheckingOrActivating) {
    platform::Node& source = MakeNode("Sparks");
    source.AddComponent<ParticleSystem>();
    ParticlePool pool(source, 2);
    pool.objects()[0]->SetActive(true); // in use does not matter
    EXPECT_EQ(pool.Pick(), pool.objects()[0]);
    EXPECT_EQ(pool.NextItemToPick(), pool.objects()[1]);
    // Returns the copy at the cursor but, unlike NextItemToPick, also moves on: from 1 in a pool
    // of two it wraps to 0.
    EXPECT_EQ(pool.NextReadyItemToPick(), pool.objects()[1]);
    EXPECT_EQ(pool.order(), 0);
    EXPECT_FALSE(pool.objects()[1]->activeSelf());
    // Moves the cursor off 0 again, so that the rewind by Reset can be seen.
    pool.Pick();
    pool.Reset();
    EXPECT_EQ(pool.order(), 0);
    EXPECT_FALSE(pool.objects()[0]->activeSelf());
}

} // namespace
} // namespace pool_test
