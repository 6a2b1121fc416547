// Game events: member and free listeners, removal, arguments, capacity and changes made while raising.
#include "utilities/events/GameEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/support/AllocationCount.h"

namespace {

using HandyUtilities::Events::GAME_EVENT_CAPACITY;
using HandyUtilities::Events::GameEvent;
using HandyUtilities::Events::ListenerId;

// Records calls in one shared log, so the order across listeners shows.
struct Listener {
    // Not owned, and null by default: it must be set before any of the methods below is called,
    // since they write through it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnEvent() { log->push_back(name); }
    // Appends the number to the name, so "a3" shows both who was called and with what.
    void OnScore(int score) { log->push_back(name + std::to_string(score)); }
    // Const, unlike the other two, so registering it also covers pointers to const methods.
    void OnReport(const std::string& what) const { log->push_back(name + what); }
};

// Adds nothing; it lets a case register a derived object with a method pointer of its base.
struct Derived : Listener {};

// Two listeners writing to one log. The log belongs to the fixture, so it outlives the events that
// the cases create locally.
class GameEventTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
};

TEST_F(GameEventTest, ListenersRunInOrderAndCanBeRemoved) {
    GameEvent<> event;
    EXPECT_FALSE(event.RaiseEvent()); // no listeners: nothing happens
    event.AddListener(&a, &Listener::OnEvent);
    // A lambda has no object and method to be matched by, so the returned id is kept for its
    // removal.
    const ListenerId free = event.AddListener([this] { calls.push_back("free"); });
    event.AddListener(&b, &Listener::OnEvent);
    EXPECT_TRUE(event.RaiseEvent());
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "free", "b"}));

    calls.clear();
    EXPECT_TRUE(event.RemoveListener(free));
    // An id that has already been removed is reported with false and disturbs nothing else.
    EXPECT_FALSE(event.RemoveListener(free));
    EXPECT_TRUE(event.RemoveListener(&a, &Listener::OnEvent));
    EXPECT_FALSE(event.RemoveListener(&a, &Listener::OnEvent));
    event.RaiseEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    event.RemoveAllListeners([] {});
    EXPECT_EQ(event.listenerCount(), 0);
    calls.clear();
    EXPECT_FALSE(event.RaiseEvent());
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventTest, MemberListenersAreMatchedByObjectAndMethod) {
    GameEvent<int> event;
    Derived d;
    d.log = &calls;
    d.name = "d";
    event.AddListener(&a, &Listener::OnScore);
    event.AddListener(&a, &Listener::OnScore); // twice: removed one at a time
    event.AddListener(&d, &Listener::OnScore);
    EXPECT_FALSE(event.RemoveListener(&b, &Listener::OnScore)) << "another object";
    // Takes away one of the two equal registrations, so the raise below logs "a3" once, not twice
    // or never.
    EXPECT_TRUE(event.RemoveListener(&a, &Listener::OnScore));
    event.RaiseEvent(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "d3"}));
    EXPECT_TRUE(event.RemoveListener(&d, &Listener::OnScore));
    // What is left is the second registration of `a`.
    EXPECT_EQ(event.listenerCount(), 1);
}

TEST_F(GameEventTest, ArgumentsReachEveryListener) {
    GameEvent<const std::string&> one;
    one.AddListener(&a, &Listener::OnReport);
    one.AddListener(&b, &Listener::OnReport);
    // The literal becomes a temporary string that lives until the raise returns, long enough for
    // listeners that only read the reference during the call.
    one.RaiseEvent("!");
    EXPECT_EQ(calls, (std::vector<std::string>{"a!", "b!"}));

    GameEvent<int, float> two;
    float sum = 0;
    two.AddListener([&sum](int i, float f) { sum += static_cast<float>(i) + f; });
    two.RaiseEvent(2, 0.5f);
    EXPECT_FLOAT_EQ(sum, 2.5f);

    GameEvent<int, int, int> three;
    int packed = 0;
    // Gives each argument its own decimal digit: 1, 2, 3 pack to 123, and a swapped order would
    // give another number.
    three.AddListener([&packed](int x, int y, int z) { packed = x * 100 + y * 10 + z; });
    three.RaiseEvent(1, 2, 3);
    EXPECT_EQ(packed, 123);
}

TEST_F(GameEventTest, ChangesDuringARaiseFollowTheRules) {
    // Kept together so that the listeners reach the event, the ids and the counters through one
    // pointer.
    struct State {
        GameEvent<> event;
        ListenerId self = 0, later = 0, added = 0;
        int selfCalls = 0, laterCalls = 0, addedCalls = 0;
        std::vector<std::string> seen;
    } s;
    // At 24 characters it exceeds the in-place buffer of the common standard libraries, so the
    // copy held by the listener owns heap memory.
    const std::string captured = "kept alive while running";
    s.self = s.event.AddListener([st = &s, text = captured] {
        ++st->selfCalls;
        // Removes itself while running, yet goes on using `st` and `text`, which live in its own
        // captures. The event must therefore keep the callable alive until it returns.
        st->event.RemoveListener(st->self);
        st->seen.push_back(text); // the running listener's captures are still there
        st->event.RemoveListener(st->later);
        st->added = st->event.AddListener([st] { ++st->addedCalls; });
    });
    s.later = s.event.AddListener([st = &s] { ++st->laterCalls; });

    s.event.RaiseEvent();
    EXPECT_EQ(s.selfCalls, 1);
    EXPECT_EQ(s.laterCalls, 0) << "removed earlier in the same raise";
    EXPECT_EQ(s.addedCalls, 0) << "added during the raise: waits for the next one";
    EXPECT_EQ(s.seen, (std::vector<std::string>{captured}));

    // `self` and `later` are gone by now, so only the listener added in the first raise runs.
    s.event.RaiseEvent();
    EXPECT_EQ(s.selfCalls, 1);
    EXPECT_EQ(s.addedCalls, 1);
    EXPECT_EQ(s.event.listenerCount(), 1);
    EXPECT_TRUE(s.event.HasListener(s.added));
}

TEST_F(GameEventTest, ClearingAndRaisingAgainFromAListener) {
    GameEvent<> event;
    int depth = 0, calls1 = 0, calls2 = 0;
    event.AddListener([&] {
        ++calls1;
        // The counter allows one nested raise only; without it the listener would raise itself
        // without end.
        if (depth++ == 0) event.RaiseEvent(); // nested raise sees the same listeners
    });
    event.AddListener([&] {
        ++calls2;
        event.RemoveAllListeners();
    });
    // Outer raise: the first listener runs and raises again; inside, it runs a second time and the
    // second listener clears the event. Back outside nothing is left to call, hence 2 and 1.
    event.RaiseEvent();
    EXPECT_EQ(calls1, 2);
    EXPECT_EQ(calls2, 1) << "cleared by the nested raise before the outer one reached it";
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(GameEventTest, CapacityIsFixedAndRaisingDoesNotAllocate) {
    GameEvent<int> event;
    int total = 0;
    // Created outside the counted block, so its own allocations do not enter the count.
    platform::LogCapture log;
    ListenerId first = 0;
    {
        testsupport::AllocationCount allocations;
        for (int i = 0; i < GAME_EVENT_CAPACITY; ++i) {
            const ListenerId id = event.AddListener([&total](int v) { total += v; });
            // 0 is the id that stands for a refused registration.
            EXPECT_NE(id, 0u);
            if (i == 0) first = id;
        }
        event.RaiseEvent(1);
        // Frees one slot of a full event, which the member listener takes and gives back, so both
        // kinds of listener are covered by the count.
        event.RemoveListener(first);
        event.AddListener(&a, &Listener::OnScore);
        event.RemoveListener(&a, &Listener::OnScore);
        EXPECT_EQ(allocations.count(), 0);
    }
    // Each of the listeners added the raised 1 once, so the sum equals their number.
    EXPECT_EQ(total, GAME_EVENT_CAPACITY);
    EXPECT_NE(event.AddListener([](int) {}), 0u) << "a freed slot is usable again";
    // The line above took the last free slot, so this one is refused with id 0 and an error in the
    // log.
    EXPECT_EQ(event.AddListener([](int) {}), 0u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "listener slots"));
    EXPECT_EQ(event.listenerCount(), GAME_EVENT_CAPACITY);
    // A typed null pointer, since a bare `nullptr` carries no class to match the method with.
    Listener* none = nullptr;
    EXPECT_EQ(event.AddListener(none, &Listener::OnScore), 0u);
}

} // namespace
