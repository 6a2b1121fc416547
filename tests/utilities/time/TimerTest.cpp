// The frame countdown: one-shot and looping firing, the derived readings and the text form.
#include "utilities/time/Timer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace {

using HandyUtilities::Timer;

// Feeds fixed time steps to a countdown timer and compares, frame by frame, when it fires and what
// it reports. Most cases pass the step to Wait by hand through a helper that records one result
// per frame; one case lets Wait read the engine's clock instead. The timer keeps its count between
// calls, so each table row builds a fresh one. Expected values follow from adding up the steps:
// three of 0.4 s pass a rate of 1 s.
std::vector<bool> Fire(Timer& timer, float step, int frames) {
    std::vector<bool> fired;
    for (int i = 0; i < frames; ++i)
        fired.push_back(timer.Wait(step));
    return fired;
}

TEST(Timer, FiresOnTheFrameTheRateIsReached) {
    struct Case {
        const char* what;
        float rate;
        bool loop;
        float step;
        std::vector<bool> fired;
    };
    // Each row lists the answer for every frame, so a late or repeated firing fails as well as a
    // missing one. In the looping row the count goes 0.2, 0.4, 0.6 and restarts at 0, giving the
    // next firing on frame six; carrying the extra 0.1 over would bring it to frame five. The
    // exact row uses 0.25 and 0.5, which floats hold without rounding, so it really tests
    // equality.
    const Case cases[] = {
        {"one-shot fires on the third 0.4 s frame, then never",
         1.0f,
         false,
         0.4f,
         {false, false, true, false, false, false, false}},
        {"looping restarts from 0, dropping the overshoot",
         0.5f,
         true,
         0.2f,
         {false, false, true, false, false, true, false}},
        {"exact multiple fires (>= rate)", 0.5f, true, 0.25f, {false, true, false, true}},
        {"rate 0 fires on every frame", 0.0f, true, 0.0f, {true, true}},
    };
    for (const Case& c : cases) {
        Timer timer(c.rate, c.loop);
        EXPECT_EQ(Fire(timer, c.step, static_cast<int>(c.fired.size())), c.fired) << c.what;
    }
}

TEST(Timer, ExpiredOneShotStaysPutUntilReset) {
    Timer timer(1.0f, false);
    Fire(timer, 0.4f, 3);
    // Three steps of 0.4 s pass the rate, so the timer is now expired and its count reads 0; the
    // extra Wait must leave it there.
    EXPECT_TRUE(timer.IsExpired());
    timer.Wait(0.4f);
    EXPECT_FLOAT_EQ(timer.currentTime(), 0.0f) << "an expired one-shot timer does not count";
    timer.Reset();
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_EQ(Fire(timer, 0.4f, 4), (std::vector<bool>{false, false, true, false}));
    // With the second argument left out, the timer loops.
    EXPECT_TRUE(Timer(2.0f).loop());
}

TEST(Timer, SetReadyFiresOnTheNextWaitWhateverTheStep) {
    // With 1 s counted of 3, steps of 0 and 0.01 could not reach the rate by themselves, so those
    // two rows prove that SetReady did it.
    for (float step : {0.0f, 0.01f, 5.0f}) {
        Timer timer(3.0f, false);
        timer.Wait(1.0f);
        timer.SetReady();
        EXPECT_TRUE(timer.Wait(step)) << "step " << step;
    }
}

TEST(Timer, ReadingsFollowTheCount) {
    struct Case {
        float counted;
        float normalized, left;
        bool running, halfWay;
    };
    // Counts stay below the rate of 2 because this timer loops and would restart at 0 on reaching
    // it. The first row shows that a timer with nothing counted is not running, and the third that
    // half way includes the exact midpoint.
    const Case cases[] = {
        {0.0f, 0.0f, 2.0f, false, false},
        {0.5f, 0.25f, 1.5f, true, false},
        {1.0f, 0.5f, 1.0f, true, true},
        {1.5f, 0.75f, 0.5f, true, true},
    };
    for (const Case& c : cases) {
        Timer timer(2.0f);
        timer.Wait(c.counted);
        EXPECT_FLOAT_EQ(timer.currentTime(), c.counted);
        EXPECT_FLOAT_EQ(timer.currentTimeNormalized(), c.normalized) << c.counted;
        EXPECT_FLOAT_EQ(timer.currentTimeLeft(), c.left) << c.counted;
        EXPECT_EQ(timer.IsRunning(), c.running) << c.counted;
        EXPECT_EQ(timer.IsHalfWayThere(), c.halfWay) << c.counted;
    }
    Timer timer(2.0f);
    timer.Wait(1.5f);
    timer.SetRate(4.0f);
    EXPECT_FLOAT_EQ(timer.currentTime(), 1.5f) << "a new rate keeps the count";
    EXPECT_FLOAT_EQ(timer.rate(), 4.0f);
}

TEST(Timer, TextIsTheTimeLeftWithOneDecimal) {
    struct Case {
        float rate, counted;
        const char* text;
    };
    // The text rounds the remaining time: 2.0 - 0.46 leaves 1.54, shown as 1.5, and 1.0 - 0.98
    // leaves 0.02, shown as 0.0.
    const Case cases[] = {
        {2.5f, 0.0f, "2.5"},  {3.0f, 0.0f, "3.0"},
        {2.0f, 0.46f, "1.5"}, {0.5f, 0.25f, "0.3"}, // halves round away from zero
        {1.0f, 0.98f, "0.0"}, {12.0f, 0.0f, "12.0"},
    };
    for (const Case& c : cases) {
        Timer timer(c.rate);
        timer.Wait(c.counted);
        EXPECT_EQ(timer.ToString(), c.text) << c.rate << " - " << c.counted;
    }
    char small[3];
    Timer timer(12.0f);
    // The result is the length of the full text "12.0", not of what fitted; three bytes hold "12"
    // and the terminator.
    EXPECT_EQ(timer.Format(small, sizeof(small)), 4);
    EXPECT_STREQ(small, "12");
}

TEST(Timer, WaitCountsTheEngineScaledFrameStep) {
    platform::Engine engine(1);
    Timer timer(1.0f, false);
    std::vector<bool> fired;
    // RunFrame comes before Wait so that the clock already holds this frame's step; four steps of
    // 0.25 reach 1.0 exactly on the last.
    for (int i = 0; i < 4; ++i) {
        engine.RunFrame(0.25f);
        fired.push_back(timer.Wait());
    }
    EXPECT_EQ(fired, (std::vector<bool>{false, false, false, true}));

    // Needed before the frozen check: an expired one-shot reads 0 anyway, so without Reset the
    // check would pass whatever the clock did.
    timer.Reset();
    engine.clock().SetTimeScale(0.0f);
    engine.RunFrame(0.25f);
    timer.Wait();
    EXPECT_FLOAT_EQ(timer.currentTime(), 0.0f) << "frozen time does not count";
}

TEST(Timer, BadNumbersLogAndFallBack) {
    // Must exist before the first bad value, since the final count expects one error from the
    // negative rate and one from the NaN step.
    platform::LogCapture log;
    Timer negative(-1.0f);
    EXPECT_FLOAT_EQ(negative.rate(), 0.0f);
    Timer timer(1.0f);
    timer.Wait(0.5f);
    timer.Wait(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(timer.currentTime(), 0.5f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}

} // namespace
