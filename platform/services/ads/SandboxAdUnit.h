// One full-screen ad object of a sandbox SDK (an interstitial or a rewarded video): load with the
// network's fill and latency, show on the ad card, and report in plain terms that each SDK renames into
// its own events. Shared with the tasks in flight, so destroying it mid-load is safe.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/services/ads/SandboxNetwork.h"

namespace platform {

class SandboxAdUnit : public std::enable_shared_from_this<SandboxAdUnit> {
public:
    struct Hooks {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failed;
        std::function<void()> opened;
        // A rewarded video ran to its end (raised before closed).
        std::function<void()> completed;
        std::function<void(bool watchedToEnd)> closed;
    };

    SandboxAdUnit(SandboxNetwork& network, std::string unitId, bool rewarded, SandboxDelivery delivery);

    void SetHooks(Hooks hooks);
    // Starts a load; the answer comes after the network's latency. A load while one is under way gives
    // one answer for each request.
    void Load();
    // Answered at once with a failure (an SDK that cannot load yet).
    void FailSoon(const std::string& error);
    bool IsLoaded() const { return m_loaded.load(); }
    bool IsLoading() const { return m_loading.load() > 0; }
    // Plays the loaded ad on the card; false when none is loaded or another card shows.
    bool Show(std::string_view placement, bool closableEarly = true);
    // No event is raised after this.
    void Destroy();
    const std::string& unitId() const { return m_unitId; }

private:
    template <class F> void Raise(F pick);

    SandboxNetwork& m_network;
    std::string m_unitId;
    bool m_rewarded;
    SandboxDelivery m_delivery;
    // Held while a hook runs, so Destroy waits for a callback in flight and the owner can go after it.
    std::recursive_mutex m_mutex;
    Hooks m_hooks;
    std::atomic<bool> m_loaded{false};
    std::atomic<int> m_loading{0};
    std::atomic<bool> m_destroyed{false};
};

// One banner object: loads hidden, shows as a strip at the top or bottom of the screen.
class SandboxBannerUnit : public std::enable_shared_from_this<SandboxBannerUnit> {
public:
    struct Hooks {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failed;
    };
    SandboxBannerUnit(SandboxNetwork& network, std::string unitId, std::string placement, bool top,
                      SandboxDelivery delivery);
    ~SandboxBannerUnit();

    void SetHooks(Hooks hooks);
    void Load();
    bool IsLoaded() const { return m_loaded.load(); }
    // Main thread. A banner that has not loaded shows nothing.
    void Show();
    void Hide();
    void SetTop(bool top) { m_top = top; }
    void Destroy();
    bool visible() const { return m_visible; }

private:
    SandboxNetwork& m_network;
    std::string m_unitId;
    std::string m_placement;
    bool m_top;
    SandboxDelivery m_delivery;
    std::recursive_mutex m_mutex;
    Hooks m_hooks;
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_destroyed{false};
    bool m_visible = false;
};

} // namespace platform
