// The main-thread dispatcher fed from many threads: each action once, on the main thread, in each thread's
// order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/time/Dispatcher.h"

using namespace platform;

TEST(DispatcherTest, EightThreadsEachActionOnceInOrderOnMainThread) {
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 2000;
    Dispatcher dispatcher(256); // smaller than the total, so producers must wait for the main thread
    const auto mainId = std::this_thread::get_id();
    // Needs no lock: the actions run on the main thread, which is also the one that reads the
    // lists afterwards. The outer vector has its full size before any thread starts.
    std::vector<std::vector<int>> seen(THREADS);
    std::atomic<int> wrongThread{0};
    std::atomic<int> finished{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < THREADS; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                // The thread number and the counter are captured by value, because the action runs
                // after the producer's loop has moved on.
                dispatcher.Enqueue([&seen, &wrongThread, mainId, t, i] {
                    if (std::this_thread::get_id() != mainId) ++wrongThread;
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
            }
            ++finished;
        });
    }
    // The main thread has to drain the queue before it joins. Joining first would hang: the
    // producers queue 16,000 actions into 256 places and would wait for room that nobody makes.
    while (finished.load() < THREADS || dispatcher.Pending() > 0) {
        dispatcher.RunPending();
        std::this_thread::yield();
    }
    for (auto& p : producers)
        p.join();
    dispatcher.RunPending();

    EXPECT_EQ(wrongThread.load(), 0);
    for (int t = 0; t < THREADS; ++t) {
        // Fatal, because the loop below indexes up to this size.
        ASSERT_EQ(seen[static_cast<std::size_t>(t)].size(), static_cast<std::size_t>(PER_THREAD));
        for (int i = 0; i < PER_THREAD; ++i)
            EXPECT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)], i);
    }
}

TEST(DispatcherTest, ActionsQueuedWhileRunningWaitForTheNextCall) {
    Dispatcher dispatcher;
    int runs = 0;
    dispatcher.Enqueue([&] {
        ++runs;
        // The inner action joins the queue while RunPending is at work and is left for the next
        // call, so runs goes to 1 and then 2. An action that queues itself again therefore cannot
        // keep one call going forever.
        dispatcher.Enqueue([&] { ++runs; });
    });
    dispatcher.RunPending();
    EXPECT_EQ(runs, 1);
    dispatcher.RunPending();
    EXPECT_EQ(runs, 2);
}
