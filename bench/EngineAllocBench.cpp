// Heap allocations per operation of the engine's frame-path services, after warm-up: the budget is 0.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "tests/support/AllocationCount.h"
#include "utilities/HandyUtilities.h"

using namespace platform;

namespace {

// Each benchmark runs its operation before the timed loop, so that storage set up on first use is
// not counted, then takes the allocation count and lets ReportAllocations compare it after the
// loop. The engine cases step frames by hand at 1/60 s, so routines, delayed calls and node
// updates run inside the measured iterations.
class Owner : public Cloneable<Owner, Behaviour> {};

class Spinner : public Cloneable<Spinner, Behaviour> {
public:
    void Update() override { node().Rotate({0.0f, 90.0f * engine().clock().deltaTime(), 0.0f}); }
};

// Suspends twice, for a frame and for a zero-second wait, so one run covers both kinds; the
// counter is held by pointer and must outlive the routine.
Routine TwoFrames(int* counter) {
    co_await NextFrame{};
    ++*counter;
    co_await WaitForSeconds{0.0f};
    ++*counter;
}

// Reports allocations per iteration; the budget for every case here is zero.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    // The count is read before the counter is added below, since that insertion may itself
    // allocate.
    const double perOp = static_cast<double>(testsupport::AllocationsSoFar() - before) /
                         static_cast<double>(state.iterations());
    state.counters["allocs_per_op"] = perOp;
    // One allocation in 1000 iterations gives 0.001 and still fails the case.
    if (perOp > 0.0) state.SkipWithError("allocated on the frame path (budget: 0)");
}

void BM_RoutineStartAndFinish(benchmark::State& state) {
    SetLogQuiet(true);
    Engine engine;
    Owner* owner = engine.scene().CreateNode("owner")->AddComponent<Owner>();
    int counter = 0;
    for (int i = 0; i < 16; ++i) {
        owner->StartRoutine(TwoFrames(&counter));
        engine.RunFrame(1.0f / 60);
        engine.RunFrame(1.0f / 60);
    }
    const auto before = testsupport::AllocationsSoFar();
    for (auto _ : state) {
        owner->StartRoutine(TwoFrames(&counter));
        engine.RunFrame(1.0f / 60);
        engine.RunFrame(1.0f / 60);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RoutineStartAndFinish);

void BM_DelayedCall(benchmark::State& state) {
    SetLogQuiet(true);
    Engine engine;
    Owner* owner = engine.scene().CreateNode("owner")->AddComponent<Owner>();
    int calls = 0;
    owner->Invoke("Warm", 0.0f, [&calls] { ++calls; });
    engine.RunFrame(1.0f / 60);
    const auto before = testsupport::AllocationsSoFar();
    for (auto _ : state) {
        owner->Invoke("EndGame", 0.0f, [&calls] { ++calls; });
        engine.RunFrame(1.0f / 60);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DelayedCall);

// Drives a dispatcher directly, without an engine; each action is run before the next is queued.
void BM_DispatchedAction(benchmark::State& state) {
    Dispatcher dispatcher;
    int runs = 0;
    dispatcher.Enqueue([&runs] { ++runs; });
    dispatcher.RunPending();
    const auto before = testsupport::AllocationsSoFar();
    for (auto _ : state) {
        dispatcher.Enqueue([&runs] { ++runs; });
        dispatcher.RunPending();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_DispatchedAction);

void BM_SceneFrame1000Nodes(benchmark::State& state) {
    SetLogQuiet(true);
    Engine engine;
    // 100 groups of 10 nodes under one root; a quarter of them spin every frame.
    Node* root = engine.scene().CreateNode("root");
    Node* group = nullptr;
    for (int i = 0; i < 1000; ++i) {
        Node* n = engine.scene().CreateNode("n", i % 10 == 0 ? root : group);
        // Node 10 hangs from the root and becomes the parent of nodes 11 to 19; node 0 does the
        // same first, so group is set before it serves as a parent.
        if (i % 10 == 0) group = n;
        // Multiples of 20 pass both tests, so 50 of the 250 spinners are group heads with nine
        // children below them.
        if (i % 4 == 0) n->AddComponent<Spinner>();
    }
    for (int i = 0; i < 10; ++i)
        engine.RunFrame(1.0f / 60);
    const auto before = testsupport::AllocationsSoFar();
    for (auto _ : state)
        engine.RunFrame(1.0f / 60);
    ReportAllocations(state, before);
}
BENCHMARK(BM_SceneFrame1000Nodes);

} // namespace

namespace {

class Token : public platform::Cloneable<Token, HandyUtilities::PoolSystem::PooledObject<Token>> {
public:
    Token* Object() override { return this; }
};

void BM_PoolPick(benchmark::State& state) {
    SetLogQuiet(true);
    Engine engine;
    Node* tpl = engine.scene().CreateNode("token");
    Token* token = tpl->AddComponent<Token>();
    tpl->SetActive(false);
    HandyUtilities::PoolSystem::Pool<Token> pool(*token, 20);
    // Forty picks with none switched off, twice the 20 given to the pool, so the cost of going
    // past that number falls before the count.
    for (int i = 0; i < 40; ++i)
        pool.Pick();
    const auto before = testsupport::AllocationsSoFar();
    for (auto _ : state) {
        Token* t = pool.Pick();
        // Switched off before the next pick, so the picked tokens do not pile up active across
        // iterations.
        t->SetActive(false);
        benchmark::DoNotOptimize(pool.PickReadyOne());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PoolPick);

} // namespace
