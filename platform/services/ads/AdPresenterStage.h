// Runs the ad card's countdown in real time, once a frame, as one of the engine's real-time stages, and
// keeps the sandbox SDKs' worker on the game's real time.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/SandboxExecutor.h"

namespace platform {

class AdPresenterStage : public FrameStage {
public:
    AdPresenterStage(AdPresenter& presenter, SandboxWorkerThread* worker)
        : m_presenter(presenter), m_worker(worker) {}
    void Run(Engine& engine) override {
        m_presenter.Advance(engine.clock().unscaledDeltaTime());
        if (m_worker) m_worker->SetTime(engine.clock().realtime());
    }

private:
    AdPresenter& m_presenter;
    SandboxWorkerThread* m_worker;
};

} // namespace platform
