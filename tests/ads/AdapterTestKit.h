// Adapters on their sandbox SDKs, run by hand: a manual executor stands for the SDK's worker, the engine's
// dispatcher for the main thread, and a recorder writes down every event an adapter raises as a short line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "ads/BaseAdController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/SandboxExecutor.h"
#include "platform/services/ads/SandboxNetwork.h"

namespace ads_test {

// "icached:P", "ifailed:P", "iopened", "iclosed:P", "rcached:P", "rfailed:P", "ropened", "rclosed:P:1",
// "bcached:P", "bfailed:P".
struct EventRecorder {
    std::vector<std::string> lines;

    void Watch(BaseAdController& a) {
        a.onInterstitialCached.AddListener([this](AdNetwork, const std::string& p) { Add("icached:" + p); });
        a.onInterstitialCacheFailed.AddListener(
            [this](AdNetwork, const std::string& p) { Add("ifailed:" + p); });
        a.onInterstitialOpened.AddListener([this] { Add("iopened"); });
        a.onInterstitialClosed.AddListener([this](const std::string& p) { Add("iclosed:" + p); });
        a.onRewardVideoCached.AddListener([this](AdNetwork, const std::string& p) { Add("rcached:" + p); });
        a.onRewardVideoCacheFailed.AddListener(
            [this](AdNetwork, const std::string& p) { Add("rfailed:" + p); });
        a.onRewardVideoOpened.AddListener([this] { Add("ropened"); });
        a.onRewardVideoClosed.AddListener([this](AdNetwork, const std::string& p, bool rewarded) {
            Add("rclosed:" + p + (rewarded ? ":1" : ":0"));
        });
        a.onBannerCached.AddListener(
            [this](BaseAdController*, const std::string& p, bool) { Add("bcached:" + p); });
        a.onBannerCacheFailed.AddListener([this](const std::string& p, bool, bool) { Add("bfailed:" + p); });
    }
    // The lines since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    void Add(std::string line) {
        // Every adapter event reaches the game on the main thread.
        EXPECT_TRUE(mainThread == nullptr || mainThread->IsMainThread())
            << line << " raised off the main thread";
        lines.push_back(std::move(line));
    }
    platform::Dispatcher* mainThread = nullptr;
};

using Lines = std::vector<std::string>;

inline AdnetworkConfig Entries(std::initializer_list<AdnetworkPlacement> entries) {
    AdnetworkConfig c;
    c.placements = entries;
    return c;
}

class AdapterTest : public QuietTest {
protected:
    AdapterTest() {
        settings.fillRate = 1.0f;
        settings.loadLatency = 0.5f;
        settings.initLatency = 0.4f;
        settings.interstitialSeconds = 2.0f;
        settings.videoSeconds = 3.0f;
        node = engine.scene().CreateNode("Ads");
        events.mainThread = &engine.dispatcher();
    }

    // The SDKs outlive the adapters (which the engine's scene holds), as in the game.
    template <class T> std::shared_ptr<T> Keep(std::shared_ptr<T> sdk) {
        m_sdks.push_back(sdk);
        return sdk;
    }
    template <class A> A* Add() {
        A* a = node->AddComponent<A>();
        a->dispatcher = &engine.dispatcher();
        events.Watch(*a);
        return a;
    }
    // The SDK's side: its worker's tasks due within `seconds`.
    void Worker(double seconds) { worker.Advance(seconds); }
    // The main thread's next frame: what was handed to it runs.
    void Drain() { engine.dispatcher().RunPending(); }
    // Both, until nothing is left.
    void Settle(double seconds = 1.0) {
        for (int i = 0; i < 8; ++i) {
            Worker(seconds);
            Drain();
        }
    }
    // The card runs to its end, or is closed at once.
    void Watch() {
        ASSERT_TRUE(presenter.showing());
        presenter.Advance(presenter.card().remaining + 0.01f);
        ASSERT_TRUE(presenter.Close());
    }
    void CloseEarly() {
        ASSERT_TRUE(presenter.showing());
        ASSERT_TRUE(presenter.Close());
    }

    platform::ManualSandboxExecutor worker;
    platform::AdPresenter presenter;
    std::vector<std::shared_ptr<void>> m_sdks;
    // After the SDKs: its scene holds the adapters, which go first.
    platform::Engine engine;
    platform::SandboxAdSettings settings;
    platform::Node* node = nullptr;
    EventRecorder events;
};

} // namespace ads_test
