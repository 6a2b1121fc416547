// The game's ad policy: starts the mediation manager with the game's placements, decides whether a
// placement may show (kill switch, placement switch, reachability), shows the two dialogs, mutes the
// sound while an ad plays, tells the hub how a rewarded video ended (the screen that asked pays), puts up
// the run's banner, and keeps the counters the interstitial rules use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/OstrelAdRequest.h"
#include "game/RewardNotice.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class NativeDialog;
class Reachability;
} // namespace platform

class AdsHostActivity;
class OstrelAdManager;
class SoundManager;

class AdsService : public platform::Cloneable<AdsService, platform::Behaviour> {
public:
    static constexpr const char* CONTINUE_VIDEO = "continue_by_video";
    static constexpr const char* EXTRA_LIFE_VIDEO = "extra_life_by_video";
    static constexpr const char* SKIP_LEVEL_VIDEO = "skip_level_by_video";

    AdsService() = default;
    AdsService(const AdsService& other);
    ~AdsService() override;

    // ---- wiring, before Start ----
    // Where the connection test looks; none counts as offline.
    platform::Reachability* reachability = nullptr;
    platform::NativeDialog* dialog = nullptr;
    OstrelAdManager* manager = nullptr;
    // Muted while an ad plays; the hub's when null.
    SoundManager* sound = nullptr;
    // Where "setAdsRunning" goes; without one the call is only logged.
    AdsHostActivity* hostActivity = nullptr;
    // The running app's version text, compared with the remote "app_version".
    std::string runningVersion = QF_VERSION;

    // ---- state ----
    bool bootup = false;
    int challengeModeAttempt = 0;
    int levelModeAttempt = 0;
    int attempts = 0;
    int subBootupCount = 0;
    std::string staticLocation;
    std::string rewardTag;
    bool PauseGameForAds = false;
    bool adsRunning = false;
    bool videoPlaying = false;

    void Awake() override;
    // Builds the request list, starts the manager and asks for the home banner.
    void Start() override;
    static AdsService* SharedInstance() { return adsController; }
    // The placements the game caches, in the order they are first cached.
    static std::vector<OstrelAdRequest> RequestList();
    // The rewarded placement a video's tag names; none for a tag that is not one of the three.
    static std::optional<RewardPlacement> RewardPlacementOf(std::string_view tag);

    bool ShowInterstitialWithBackup(std::string_view location);
    bool PlayVideoWithBackup(std::string_view location, bool incentivized);
    void ShowAdmobBannerAtTop(std::string_view placement);
    void ShowAdmobBannerAtBottom(std::string_view placement, bool autoShow);
    void RepositionBanner(std::string_view placement, bool bannerAtTop, bool autoShow);
    void ShowBanner(std::string_view location);
    void HideBanner();
    void DestroyBanner();
    // A return of the app to the foreground (from the host); every Nth one shows an interstitial.
    void SubSequentBootup(std::string_view msg);
    // The app going to (true) or coming back from (false) the background.
    void OnApplicationPause(bool paused);
    static bool IsInternetConnected();

    void PauseAudio();
    void ResumeAudio();

    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnRewardVideoStarted();
    void OnRewardVideoClosed(bool rewarded);
    // The hub's run is set up and saved: the banner of the run's mode goes up at the bottom.
    void OnRunUnderway();

    // The running version equals the remote "app_version": no banners, no interstitials.
    bool KillSwitchOn() const;
    bool bannerShown() const { return m_bannerShown; }
    const std::string& bannerPlacement() const { return m_bannerPlacement; }

private:
    platform::NativeDialog* Dialog() const;
    // A placement whose record exists with its switch off.
    bool SwitchedOff(std::string_view placement) const;
    void SetAdsRunning(bool running);
    void UnlockOnAdComplete();
    SoundManager* Sound() const;
    void Subscribe();

    static inline AdsService* adsController = nullptr;
    OstrelAdManager* m_subscribed = nullptr;
    bool m_bannerShown = false;
    std::string m_bannerPlacement;
    // The video last shown has paid (or cancelled) its offer; one grant per view.
    bool m_granted = false;
};
