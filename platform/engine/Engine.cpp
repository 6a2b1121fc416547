// The frame order and the current-engine accessor.
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/log/Log.h"

namespace platform {
namespace {
// Keeps a non-owning pointer to the current engine and drives one frame through the parts an
// engine holds. Making an engine puts it in charge; destroying the current one leaves none, even
// if another is still alive.
Engine* g_current = nullptr;
}

Engine::Engine(std::uint64_t seed) : m_random(seed), m_scene(this), m_routines(m_clock), m_invoker(m_clock) {
    m_realTimeStages.reserve(8);
    g_current = this;
}

Engine::~Engine() {
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) {
        LogError("no engine: the game was used before its host made one");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::MakeCurrent() {
    g_current = this;
}

// The engine does not own stages, so remove one before destroying it. RunFrame iterates this list
// directly, so a stage must not add or remove stages from its Run.
void Engine::AddRealTimeStage(FrameStage* stage) {
    m_realTimeStages.push_back(stage);
}

void Engine::RemoveRealTimeStage(FrameStage* stage) {
    m_realTimeStages.erase(std::remove(m_realTimeStages.begin(), m_realTimeStages.end(), stage),
                           m_realTimeStages.end());
}

void Engine::RunFrame(float realStep) {
    m_clock.Advance(realStep);
    m_input.BeginFrame();
    m_dispatcher.RunPending();

    // Time left over carries into the next frame: with 0.02 s steps, a 0.05 s delta runs two steps
    // and leaves 0.01 s.
    m_fixedAccumulator += m_clock.deltaTime();
    // A hair of tolerance so 50 steps of 0.02 s per second do not lose one to rounding.
    while (m_fixedAccumulator >= Clock::FIXED_DELTA_TIME - 1e-6f) {
        m_fixedAccumulator -= Clock::FIXED_DELTA_TIME;
        m_scene.FixedUpdate();
        if (m_physics) m_physics->Step(Clock::FIXED_DELTA_TIME);
    }

    m_scene.Update();
    m_routines.ResumeFrameWaits();
    m_invoker.RunDue();
    m_scene.LateUpdate();
    for (FrameStage* stage : m_realTimeStages)
        stage->Run(*this);
    if (m_render) m_render->Run(*this);
    m_routines.ResumeEndOfFrame();
    // Comes last, so deferred destruction waits until rendering and end-of-frame routines are
    // done.
    m_scene.FlushDestroyed();
}

} // namespace platform
