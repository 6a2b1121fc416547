// Banner state and the reachability test.
#include "ads/AdsService.h"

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

bool AdsService::IsInternetConnected() {
    return s_instance && s_instance->reachability && s_instance->reachability->IsConnected();
}
