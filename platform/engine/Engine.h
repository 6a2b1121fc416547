// The engine: clock, scene, routines, delayed calls, dispatcher, input and random source, and the frame
// order that ties them together. A host owns the loop and calls RunFrame once per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "platform/time/Dispatcher.h"
#include "platform/time/Invoker.h"
#include "platform/time/RoutineScheduler.h"

namespace platform {

// A stage of the frame that another module provides (physics, UI animation, rendering).
class FrameStage {
public:
    virtual ~FrameStage() = default;
    virtual void Run(Engine& engine) = 0;
};

// Physics runs in fixed steps of the scaled time.
class FixedStepper {
public:
    virtual ~FixedStepper() = default;
    virtual void Step(float dt) = 0;
};

struct Screen {
    int width = 720;
    int height = 1280;
    float dpi = 160.0f;
};

class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game code talks to (the last one made, or the one made current).
    static Engine& Current();
    static bool HasCurrent();
    void MakeCurrent();

    Clock& clock() { return m_clock; }
    Scene& scene() { return m_scene; }
    RoutineScheduler& routines() { return m_routines; }
    Invoker& invoker() { return m_invoker; }
    Dispatcher& dispatcher() { return m_dispatcher; }
    Input& input() { return m_input; }
    Random& random() { return m_random; }
    Screen& screen() { return m_screen; }

    void SetPhysics(FixedStepper* physics) { m_physics = physics; }
    void AddRealTimeStage(FrameStage* stage);
    void RemoveRealTimeStage(FrameStage* stage);
    void SetRenderStage(FrameStage* stage) { m_render = stage; }

    // One frame, in this order: input, dispatcher, fixed physics steps, Update, routines, delayed calls,
    // LateUpdate, real-time stages (UI animation), render, end-of-frame routines, deferred destruction.
    void RunFrame(float realStep);

private:
    Clock m_clock;
    Random m_random;
    Scene m_scene;
    RoutineScheduler m_routines;
    Invoker m_invoker;
    Dispatcher m_dispatcher;
    Input m_input;
    Screen m_screen;
    FixedStepper* m_physics = nullptr;
    std::vector<FrameStage*> m_realTimeStages;
    FrameStage* m_render = nullptr;
    float m_fixedAccumulator = 0.0f;
};

} // namespace platform
