// Delayed calls by name: scaled time, cancel by name, zero delay, and firing on inactive owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Adds nothing to Behaviour; it is there to give the tests a component to queue calls on.
class Owner : public Cloneable<Owner, Behaviour> {};

class InvokerTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs. Node and component are created
    // through its scene, and the fixture never deletes them.
    InvokerTest() {
        node = engine.scene().CreateNode("owner");
        owner = node->AddComponent<Owner>();
    }
    // At the default step of 0.1 seconds, a delay of 1.0 is about ten frames.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(dt);
    }
    Engine engine;
    Node* node;
    Owner* owner;
    std::vector<std::string> calls;
};

TEST_F(InvokerTest, FiresOnceAfterScaledDelay) {
    owner->Invoke("EndGame", 1.0f, [this] { calls.push_back("EndGame"); });
    EXPECT_TRUE(owner->IsInvoking("EndGame"));
    Frames(9);
    EXPECT_TRUE(calls.empty());
    // Nine frames make 0.9 seconds, short of the delay. Two more are run instead of one because
    // repeated float steps of 0.1 need not add up to exactly 1.0.
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"EndGame"}));
    Frames(20);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(owner->IsInvoking("EndGame"));
}

TEST_F(InvokerTest, FrozenAtTimeScaleZero) {
    owner->Invoke("Later", 0.2f, [this] { calls.push_back("Later"); });
    engine.clock().SetTimeScale(0.0f);
    // Five seconds' worth of frames use up none of the 0.2 second delay, which then runs out
    // within three frames at normal scale.
    Frames(50);
    EXPECT_TRUE(calls.empty());
    engine.clock().SetTimeScale(1.0f);
    Frames(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(InvokerTest, CancelDropsEveryCallOfThatNameOnly) {
    owner->Invoke("Shot", 0.1f, [this] { calls.push_back("Shot 1"); });
    owner->Invoke("Shot", 0.3f, [this] { calls.push_back("Shot 2"); });
    owner->Invoke("Other", 0.1f, [this] { calls.push_back("Other"); });
    auto* second = engine.scene().CreateNode("second")->AddComponent<Owner>();
    second->Invoke("Shot", 0.1f, [this] { calls.push_back("second Shot"); });
    // Matches on both owner and name: the two pending "Shot" calls of this owner go, while its
    // "Other" and the second owner's "Shot" still fire.
    owner->CancelInvoke("Shot");
    Frames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"Other", "second Shot"}));
}

TEST_F(InvokerTest, ZeroDelayRunsNextFrameAndInactiveOwnersStillFire) {
    node->SetActive(false);
    owner->Invoke("Now", 0.0f, [this] { calls.push_back("Now"); });
    // A zero delay still does not run inside Invoke itself.
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Now"}));
}

TEST_F(InvokerTest, CallsQueuedFromACallWaitForTheNextFrame) {
    owner->Invoke("First", 0.0f, [this] {
        calls.push_back("First");
        // Queued while the due calls are running, so it waits a frame even with zero delay.
        // Otherwise a call that queues itself again could keep a frame from ending.
        owner->Invoke("Second", 0.0f, [this] { calls.push_back("Second"); });
    });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"First"}));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"First", "Second"}));
}

} // namespace
