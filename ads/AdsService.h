// The game's ad policy as the hub calls it: banners and the connection test. Mediation comes later.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"

namespace platform {
class Reachability;
}

class AdsService : public platform::Cloneable<AdsService, platform::Behaviour> {
public:
    AdsService() = default;
    AdsService(const AdsService& other) : Cloneable(other), reachability(other.reachability) {}
    ~AdsService() override;

    // Where the connection test looks; none counts as offline.
    platform::Reachability* reachability = nullptr;

    void Awake() override;
    static AdsService* SharedInstance() { return s_instance; }

    void HideBanner();
    // `placement` is the name of an ad placement ("challenge_mode_game_play_banner").
    void ShowAdmobBannerAtBottom(std::string_view placement, bool show);
    void ShowAdmobBannerAtTop(std::string_view placement);
    // Until mediation is in: no interstitial, and no video (the "Video Unavailable" dialog says so).
    bool ShowInterstitialWithBackup(std::string_view location);
    bool PlayVideoWithBackup(std::string_view location, bool incentivized);

    int challengeModeAttempt = 0;
    int levelModeAttempt = 0;
    int attempts = 0;
    static bool IsInternetConnected();

    bool bannerShown() const { return m_bannerShown; }
    const std::string& bannerPlacement() const { return m_bannerPlacement; }

private:
    static inline AdsService* s_instance = nullptr;
    bool m_bannerShown = false;
    std::string m_bannerPlacement;
};
