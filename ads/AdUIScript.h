// The ads diagnostic panel: buttons that drive the mediation manager by hand and a line showing the state
// of the remote configuration. Its drawing comes with the UI toolkit; this is its logic.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/AdMediation.h"
#include "platform/scene/Behaviour.h"

class AdUIScript : public platform::Cloneable<AdUIScript, platform::Behaviour> {
public:
    static constexpr const char* STATUS_LOADED = "Firebase Config Loaded";
    static constexpr const char* STATUS_FAILED = "Firebase Config Failed";
    static constexpr const char* STATUS_PENDING = "Firebase Config Pending";

    AdUIScript() = default;
    AdUIScript(const AdUIScript& other);
    ~AdUIScript() override;

    // Not read.
    static inline int priority = 0;
    // One label per network; not written.
    std::string admobTxt;
    std::string vungleTxt;
    std::string applovinTxt;
    std::string unityTxt;
    std::string chartboostTxt;
    std::string audienceTxt;
    // The state of the remote configuration, as the label shows it.
    std::string firebaseStatus;

    // Wiring, before Start. Should the manager go first, the panel forgets it and its buttons do nothing.
    AdMediation* manager = nullptr;
    // The remote configuration's applied flag, when the host has one: read at Start, so the line is right
    // even when the configuration's events came before the panel. It must outlive the panel.
    const bool* configLoaded = nullptr;

    // Subscribes to the manager's events.
    void Start() override;

    // ---- the panel's buttons ----
    void Clear();
    void ShowBannerAtTop();
    void ShowBannerAtBottom();
    void ShowBanner(std::string_view placement);
    void ShowInterstitial(std::string_view placement);
    void ShowRewardVideo(std::string_view placement);
    // Moves the manager's request queue on; the placement is not used.
    void PreloadInterstitial(std::string_view placement);
    // Runs the manager's reward-video caching for the placement on this panel.
    void PreloadRewardVideo(std::string_view placement);

private:
    void OnCacheEvent(AdNetwork, const std::string&, const std::optional<AdPriority>&) {}
    void OnProcessEvent(const std::string&) {}
    void OnFirebaseSuccess() { firebaseStatus = STATUS_LOADED; }
    void OnFirebaseFailed() { firebaseStatus = STATUS_FAILED; }
    void OnFirebasePending() { firebaseStatus = STATUS_PENDING; }
    void OnManagerGone();
    void Unsubscribe();

    AdMediation* m_subscribed = nullptr;
};
