// Banner state and the reachability test.
#include "ads/AdsService.h"

#include "game/Game.h"
#include "platform/services/NativeDialog.h"
#include "platform/services/Reachability.h"
#include "services/CallLog.h"

AdsService::~AdsService() {
    if (s_instance == this) s_instance = nullptr;
}

void AdsService::Awake() {
    s_instance = this;
}

void AdsService::HideBanner() {
    CallLog::Record("AdsService.HideBanner");
    m_bannerShown = false;
}

void AdsService::ShowAdmobBannerAtBottom(std::string_view placement, bool show) {
    CallLog::Record("AdsService.ShowAdmobBannerAtBottom(%.*s)", static_cast<int>(placement.size()),
                    placement.data());
    m_bannerPlacement.assign(placement);
    m_bannerShown = show;
}

void AdsService::ShowAdmobBannerAtTop(std::string_view placement) {
    CallLog::Record("AdsService.ShowAdmobBannerAtTop(%.*s)", static_cast<int>(placement.size()),
                    placement.data());
    m_bannerPlacement.assign(placement);
    m_bannerShown = true;
}

bool AdsService::ShowInterstitialWithBackup(std::string_view location) {
    CallLog::Record("AdsService.ShowInterstitialWithBackup(%.*s)", static_cast<int>(location.size()),
                    location.data());
    return false;
}

bool AdsService::PlayVideoWithBackup(std::string_view location, bool /*incentivized*/) {
    CallLog::Record("AdsService.PlayVideoWithBackup(%.*s)", static_cast<int>(location.size()),
                    location.data());
    Game* game = Game::instance();
    if (platform::NativeDialog* dialog = game ? game->platformServices().dialog : nullptr)
        dialog->ShowSubmit("Video Unavailable",
                           "No video ADS are available at this moment. Please try again later!", "OK");
    return false;
}

bool AdsService::IsInternetConnected() {
    return s_instance && s_instance->reachability && s_instance->reachability->IsConnected();
}
