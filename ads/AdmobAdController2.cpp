// AdMob per placement: interstitial and banner objects keyed by placement text.
#include "ads/AdmobAdController2.h"

#include "ads/BannerViews.h"
#include "platform/log/Log.h"

// Gives each configured interstitial and banner placement its own object, found by placement text,
// while rewarded video stays with the shared one in AdmobAdController. Init fills both maps, and
// the later calls only look names up: an unknown name never creates an entry. The entries point
// back to this controller, using its sdk and reporting through its events. Banner handling that
// does not depend on the network goes through the BannerViews helpers.
AdmobAdController2::~AdmobAdController2() = default;

void AdmobAdController2::Init(const AdnetworkConfig* config) {
    AdmobAdController::Init(config);
    // A repeated Init starts afresh: dropping the entries destroys their SDK ads, so anything
    // loaded before must be cached again.
    m_bannerViewDict.clear();
    interstitialDict.clear();
    // The first entry wins when a banner name is repeated: with "home" listed for unit X and then
    // for unit Y, X is used. Interstitials follow the same rule in a map of their own, so a banner
    // and an interstitial may share a name.
    for (const AdnetworkPlacement& entry : adnetworkConfig.placements)
        if (entry.adType == AdType::BANNER && !m_bannerViewDict.count(entry.name))
            m_bannerViewDict.emplace(entry.name,
                                     std::make_unique<AdmobBannerView>(entry.unitId, entry.name, this));
    for (const AdnetworkPlacement& entry : adnetworkConfig.placements)
        if (entry.adType == AdType::INTERSTITIAL && !interstitialDict.count(entry.name))
            interstitialDict.emplace(entry.name, std::make_unique<AdmobInterstitial>(entry, this));
}

void AdmobAdController2::CacheInterstitial(const AdnetworkPlacement& entry) {
    currentInterPlacement = entry.name;
    // Only the name of the given entry matters; the unit id comes from the copy stored during
    // Init.
    const auto it = interstitialDict.find(entry.name);
    if (it == interstitialDict.end()) {
        platform::LogError("No such interstitial key exists : %s", entry.name.c_str());
        // Every load is answered, so the waterfall moves on.
        OnInterstitialCacheFailed(adNetwork, entry.name);
        return;
    }
    it->second->CacheInterstitial();
}

bool AdmobAdController2::IsInterstitialReady(const AdnetworkPlacement& entry) {
    const auto it = interstitialDict.find(entry.name);
    if (it == interstitialDict.end()) {
        platform::LogError("No such interstitial key exists : %s", entry.name.c_str());
        return false;
    }
    return it->second->IsInterstitialReady();
}

void AdmobAdController2::ShowInterstitial(std::string_view placement) {
    currentInterPlacement.assign(placement);
    const auto it = interstitialDict.find(placement);
    if (it == interstitialDict.end()) {
        platform::LogError("No such interstitial key exists : %s", currentInterPlacement.c_str());
        return;
    }
    // A known placement with nothing loaded is caught inside this call, which logs it and shows
    // nothing.
    it->second->ShowInterstitial();
}

AdmobBannerView* AdmobAdController2::View(std::string_view placement) {
    return BannerViews::Find(m_bannerViewDict, placement);
}

void AdmobAdController2::CacheBanner(std::string_view placement, bool top, bool show) {
    // The two flags change places here: this method takes top before show, the view takes show
    // before top. Both are bool, so the compiler would not notice a swap.
    if (AdmobBannerView* view = View(placement))
        view->CacheBanner(show, top);
    else
        platform::LogError("No such banner key exists : %.*s", static_cast<int>(placement.size()),
                           placement.data());
}

bool AdmobAdController2::IsBannerAtTop(std::string_view placement) {
    if (AdmobBannerView* view = View(placement)) return view->top;
    platform::Log("No such banner key exists : %.*s", static_cast<int>(placement.size()), placement.data());
    return false;
}

// Not simply the opposite of IsBannerAtTop: an unknown name gives false from both. A configured
// banner that was never cached counts as bottom, because top starts out false.
bool AdmobAdController2::IsBannerAtBottom(std::string_view placement) {
    if (AdmobBannerView* view = View(placement)) return !view->top;
    platform::Log("No such banner key exists : %.*s", static_cast<int>(placement.size()), placement.data());
    return false;
}

bool AdmobAdController2::IsBannerLoaded(std::string_view placement) {
    return BannerViews::IsLoaded(m_bannerViewDict, placement);
}

// The flag is ignored, and the banner appears at the position it was last cached for. An unknown
// placement is passed over without a log line.
void AdmobAdController2::ShowBanner(std::string_view placement, bool) {
    if (AdmobBannerView* view = View(placement)) view->ShowBanner();
}

void AdmobAdController2::ShowBannerAt(std::string_view placement, bool top, bool show) {
    // The show step is handed in as a lambda, so the shared helper can call this network's own
    // view method.
    BannerViews::ShowAt(View(placement), top, show, [](auto& view) { view.ShowBanner(); });
}

void AdmobAdController2::ShowBannerAtTop(std::string_view placement, bool show) {
    ShowBannerAt(placement, true, show);
}

void AdmobAdController2::ShowBannerAtBottom(std::string_view placement, bool show) {
    ShowBannerAt(placement, false, show);
}

// Hands over the whole map, whereas the overload below also passes the one placement concerned.
void AdmobAdController2::HideBanner() {
    BannerViews::Hide(m_bannerViewDict, "Banner AdmobAdController2: HideBanner");
}

void AdmobAdController2::HideBanner(std::string_view placement) {
    BannerViews::Hide(m_bannerViewDict, "Banner AdmobAdController2: HideBanner", placement);
}

void AdmobAdController2::DestroyBanner() {
    BannerViews::Destroy(m_bannerViewDict);
}
