// What every sandbox ad SDK shares: its settings (fill rate, latencies, ad lengths), a seeded fill draw,
// the executor it answers from, the main-thread bridge its plugin uses, and the ad card presenter.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>

#include "platform/services/ads/SandboxExecutor.h"

namespace platform {

class AdPresenter;
class Dispatcher;

struct SandboxAdSettings {
    // The share of loads that get an ad, 0..1.
    float fillRate = 0.9f;
    // Seconds from a load request to its answer.
    float loadLatency = 0.6f;
    // Seconds from start-up to the SDK's initialised event.
    float initLatency = 0.4f;
    // How long an interstitial and a rewarded video run.
    float interstitialSeconds = 5.0f;
    float videoSeconds = 15.0f;
    std::uint32_t seed = 1;
};

// Where an SDK hands its callbacks: on its worker thread (the adapter moves them to the main thread), or
// to the main thread itself, as the plugins of some networks do.
enum class SandboxDelivery { Worker, Main };

class SandboxNetwork {
public:
    SandboxNetwork(std::string name, SandboxExecutor& executor, Dispatcher* mainThread,
                   AdPresenter* presenter, const SandboxAdSettings& settings);
    SandboxNetwork(const SandboxNetwork&) = delete;
    SandboxNetwork& operator=(const SandboxNetwork&) = delete;

    const std::string& name() const { return m_name; }
    SandboxAdSettings settings() const;
    void SetSettings(const SandboxAdSettings& settings);
    void SetFillRate(float rate);

    // Main thread: whether the next load gets an ad.
    bool DrawFill();
    // Runs `task` on the executor after `delay` seconds.
    void Later(float delay, SandboxExecutor::Task task);
    // Runs `task` where `delivery` says: at once (we are on the worker) or on the main thread.
    void Deliver(SandboxDelivery delivery, std::function<void()> task);
    double Now() const { return m_executor.Now(); }

    AdPresenter* presenter() const { return m_presenter; }
    SandboxExecutor& executor() { return m_executor; }

private:
    std::string m_name;
    SandboxExecutor& m_executor;
    Dispatcher* m_mainThread;
    AdPresenter* m_presenter;
    mutable std::mutex m_mutex;
    SandboxAdSettings m_settings;
    std::mt19937 m_random;
};

} // namespace platform
