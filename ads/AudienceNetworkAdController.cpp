// Audience Network per placement: the three maps and the banner rules.
#include "ads/AudienceNetworkAdController.h"

#include "ads/BannerViews.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"

// Routes each request to the object that owns the placement: Init builds one banner view,
// interstitial or rewarded video per configured name, and the other methods look that object up
// and pass the call on. Nothing is found before Init has run. Loaded flags and banner positions
// live in those objects, not in the base's single banner slot. An unknown name is handled
// differently by each kind of call: loads of full-screen ads raise a failure event, queries answer
// false, and shows do nothing more than log at most.
AudienceNetworkAdController::~AudienceNetworkAdController() = default;

std::string AudienceNetworkAdController::objectName() const {
    return nodePtr() ? node().name() : std::string("AudienceNetworkAdController");
}

void AudienceNetworkAdController::RegisterTestDevice() {
    // A missing sdk leaves the flag unset, so a later call can still register the device.
    if (m_testDeviceRegistered || !sdk) return;
    m_testDeviceRegistered = true;
    sdk->AddTestDevice(TEST_DEVICE);
}

void AudienceNetworkAdController::Init(const AdnetworkConfig* config) {
    // The base copies the configuration first, since the loop below reads that copy and not the
    // argument.
    BaseAdController::Init(config);
    static_cast<AdnetworkConfig&>(audienceNetworkAdConfig) = adnetworkConfig;
    // Clearing destroys the objects of an earlier Init, so pointers obtained from View do not
    // survive a second call.
    bannerViewDict.clear();
    interstitialDict.clear();
    rewardVideoDict.clear();
    for (const AdnetworkPlacement& e : adnetworkConfig.placements) {
        // The first entry of a name wins within its kind: two banner entries with one name yield a
        // view with the first unitId. A banner and an interstitial may share a name, as they go to
        // separate maps.
        if (e.adType == AdType::BANNER && !bannerViewDict.count(e.name))
            bannerViewDict.emplace(e.name, std::make_unique<FANBannerView>(e.unitId, e.name, this));
        if (e.adType == AdType::INTERSTITIAL && !interstitialDict.count(e.name))
            interstitialDict.emplace(e.name, std::make_unique<FANInterstitial>(e, this));
        if (e.adType == AdType::REWARD_VIDEO && !rewardVideoDict.count(e.name))
            rewardVideoDict.emplace(e.name, std::make_unique<FANRewardVideo>(e, this));
    }
}

void AudienceNetworkAdController::CacheInterstitial(const AdnetworkPlacement& entry) {
    const auto it = interstitialDict.find(entry.name);
    if (it == interstitialDict.end()) {
        platform::LogError("No such interstitial key exists : %s", entry.name.c_str());
        // The failure is raised even though nothing was loaded, so a listener waiting on this
        // request gets an answer.
        OnInterstitialCacheFailed(adNetwork, entry.name);
        return;
    }
    it->second->CacheInterstitial();
}

void AudienceNetworkAdController::CacheRewardedVideo(const AdnetworkPlacement& entry) {
    const auto it = rewardVideoDict.find(entry.name);
    if (it == rewardVideoDict.end()) {
        platform::LogError("No such reward video key exists : %s", entry.name.c_str());
        OnRewardVideCacheFailed(adNetwork, entry.name);
        return;
    }
    it->second->CacheRewardVideo();
}

bool AudienceNetworkAdController::IsInterstitialReady(const AdnetworkPlacement& entry) {
    const auto it = interstitialDict.find(entry.name);
    if (it == interstitialDict.end()) {
        platform::LogError("No such interstitial key exists : %s", entry.name.c_str());
        return false;
    }
    // Reports the flag as it stands and starts no load.
    return it->second->isInterstitialLoaded;
}

bool AudienceNetworkAdController::IsRewardVideoReady(const AdnetworkPlacement& entry) {
    const auto it = rewardVideoDict.find(entry.name);
    if (it == rewardVideoDict.end()) {
        platform::LogError("No such interstitial key exists : %s", entry.name.c_str());
        return false;
    }
    return it->second->isRewardVideoLoaded;
}

void AudienceNetworkAdController::ShowInterstitial(std::string_view placement) {
    // The maps compare with std::less<>, so a string_view is looked up without building a string.
    const auto it = interstitialDict.find(placement);
    if (it == interstitialDict.end()) {
        platform::Log("No such interstitial key exists : %.*s", static_cast<int>(placement.size()),
                      placement.data());
        return;
    }
    it->second->ShowInterstitial();
}

void AudienceNetworkAdController::ShowRewardBasedVideo(std::string_view placement) {
    const auto it = rewardVideoDict.find(placement);
    // An unknown placement ends here silently; no closed event follows for a caller to wait on.
    if (it != rewardVideoDict.end()) it->second->ShowRewardBasedVideo();
}

FANBannerView* AudienceNetworkAdController::View(std::string_view placement) {
    return BannerViews::Find(bannerViewDict, placement);
}

void AudienceNetworkAdController::CacheBanner(std::string_view placement, bool top, bool show) {
    // The view takes its two flags in the opposite order, show before top. Both are bool, so a
    // mix-up would still compile.
    if (FANBannerView* view = View(placement)) view->CacheBanner(show, top);
}

bool AudienceNetworkAdController::IsBannerAtTop(std::string_view placement) {
    FANBannerView* view = View(placement);
    // An unknown placement is at neither edge, so a false here does not mean the banner is at the
    // bottom.
    return view && view->top;
}

bool AudienceNetworkAdController::IsBannerAtBottom(std::string_view placement) {
    FANBannerView* view = View(placement);
    return view && !view->top;
}

bool AudienceNetworkAdController::IsBannerLoaded(std::string_view placement) {
    return BannerViews::IsLoaded(bannerViewDict, placement);
}

void AudienceNetworkAdController::ShowBanner(std::string_view placement, bool forceLoad) {
    if (FANBannerView* view = View(placement)) view->ShowBanner(placement, forceLoad);
}

void AudienceNetworkAdController::ShowBannerAt(std::string_view placement, bool top, bool show) {
    // A view loaded at the bottom and asked for at the top is loaded again with top set. If it
    // already sits at the right edge it is shown at once, and show is not consulted.
    BannerViews::ShowAt(View(placement), top, show,
                        [placement](auto& view) { view.ShowBanner(placement, false); });
}

void AudienceNetworkAdController::ShowBannerAtTop(std::string_view placement, bool show) {
    ShowBannerAt(placement, true, show);
}

void AudienceNetworkAdController::ShowBannerAtBottom(std::string_view placement, bool show) {
    ShowBannerAt(placement, false, show);
}

void AudienceNetworkAdController::HideBanner() {
    BannerViews::Hide(bannerViewDict, "Banner AudienceNetworkController: HideBanner");
}

void AudienceNetworkAdController::HideBanner(std::string_view placement) {
    // An empty placement matches every view, which makes this the same as the overload without
    // arguments.
    BannerViews::Hide(bannerViewDict, "Banner AudienceNetworkController: HideBanner", placement);
}

void AudienceNetworkAdController::DestroyBanner() {
    // The views stay in the map after their banners are destroyed, so a later CacheBanner still
    // finds them.
    BannerViews::Destroy(bannerViewDict);
}
