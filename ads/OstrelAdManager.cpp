// The request queue, the per-placement waterfalls with their time-outs, showing, and the banner slot.
#include "ads/OstrelAdManager.h"

#include <algorithm>

#include "ads/RemoteVariables.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

// Loads ads one request at a time and runs a separate waterfall for the banner.
// ProcessPlacementQueue takes a request, PrepareWaterfall ranks the adapters for it, and Preload
// asks them in turn. Their answers, or the time-out in Update, come back through OnAnswer, which
// goes on to the next request or the next adapter. Closing an ad queues its placement again, which
// keeps the cycle going. A copy takes over the configuration and the adapter list but not the
// queues or the waterfall in progress.
OstrelAdManager::OstrelAdManager(const OstrelAdManager& other)
    : platform::Behaviour(other), AdMediation(other), AdsConfig(other), reloadDefaults(other.reloadDefaults),
      baseAdControllers(other.baseAdControllers) {}

OstrelAdManager::~OstrelAdManager() {
    // Only the current manager clears the global pointer and the reader, so destroying an instance
    // that has been replaced leaves the current one working.
    if (adManager == this) {
        adManager = nullptr;
        // The reader points at this configuration.
        if (m_initialised) RemoteVariables::Instance().Reset();
    }
}

void OstrelAdManager::Awake() {
    adManager = this;
}

void OstrelAdManager::Init(std::vector<OstrelAdRequest> requests) {
    // A second pass would subscribe to each adapter again, and every answer would then arrive
    // twice.
    if (m_initialised) {
        platform::LogWarning("OstrelAdManager: Init was called again; the first one stands");
        return;
    }
    m_initialised = true;
    adManager = this;
    ostrelAdRequests = std::move(requests);
    // Subscribed before RemoteVariables is initialised at the end, so a configuration that is
    // ready at once still starts the queue. The requests are only queued here; loading begins with
    // that event or with the first ProcessRequest.
    RemoteVariables::Instance().onConfigLoad.AddListener(this, &OstrelAdManager::OnFirebaseConfigLoadSuccess);
    placementQueue.assign(ostrelAdRequests.begin(), ostrelAdRequests.end());
    adsControllerDict.clear();
    adsControllerQueueDict.clear();
    adapterNetworks.clear();
    for (BaseAdController* adapter : baseAdControllers)
        if (adapter) adapterNetworks.push_back(adapter->adNetwork);
    // Null entries are removed before the adapters are used, because the later loops call through
    // these pointers without a check.
    baseAdControllers.erase(std::remove(baseAdControllers.begin(), baseAdControllers.end(), nullptr),
                            baseAdControllers.end());
    for (BaseAdController* adapter : baseAdControllers) {
        adapter->Init(PopulateIds(adapter->adNetwork));
        Subscribe(adapter);
        // These are the starting ranks from the configuration. An adapter with no record keeps the
        // rank it has, and ProcessPriorities may overwrite any of them later.
        if (auto p = GetInterPriorityByAdNetwork(adapter->adNetwork))
            adapter->interstitialPriority = p->priority;
        if (auto p = GetRewardPriorityByAdNetwork(adapter->adNetwork))
            adapter->rewardVideoPriority = p->priority;
        if (auto p = GetBannerPriorityByAdNetwork(adapter->adNetwork)) adapter->bannerPriority = p->priority;
    }
    RemoteVariables::Instance().Init(*this);
}

void OstrelAdManager::Subscribe(BaseAdController* a) {
    a->onBannerCached.AddListener(this, &OstrelAdManager::OnBannerCached);
    // The failure event does not say which adapter sent it, so the lambda captures the adapter to
    // compare it with the awaited one.
    a->onBannerCacheFailed.AddListener([this, a](const std::string& placement, bool top, bool show) {
        // A failure after its load timed out: the waterfall has already moved on.
        if (m_bannerAwaited != a) return;
        OnBannerCacheFailed(placement, top, show);
    });
    a->onInterstitialOpened.AddListener(this, &OstrelAdManager::OnInterstitialOpened);
    a->onInterstitialClosed.AddListener(this, &OstrelAdManager::OnCloseInterstitial);
    a->onInterstitialCached.AddListener(this, &OstrelAdManager::OnInterstitialCached);
    a->onInterstitialCacheFailed.AddListener(this, &OstrelAdManager::OnInterstitialCacheFailed);
    a->onRewardVideoOpened.AddListener(this, &OstrelAdManager::OnRewardVideoOpened);
    a->onRewardVideoClosed.AddListener(this, &OstrelAdManager::OnCloseRewardVideo);
    a->onRewardVideoCached.AddListener(this, &OstrelAdManager::OnRewardVideoCached);
    a->onRewardVideoCacheFailed.AddListener(this, &OstrelAdManager::OnRewardVideoCacheFailed);
}

BaseAdController* OstrelAdManager::GetAdControllerByNetwork(AdNetwork network) const {
    for (BaseAdController* adapter : baseAdControllers)
        if (adapter->adNetwork == network) return adapter;
    return nullptr;
}

// ---- remote configuration ----

void OstrelAdManager::OnFirebaseConfigLoadSuccess() {
    onFirebaseSuccess.RaiseEvent();
    // A show request may have started the queue already; a second routine beside it would run two
    // waterfalls at once.
    if (!processing) ProcessPlacementQueue();
}

void OstrelAdManager::OnFirebaseConfigLoadFalure() {
    onFirebaseFailed.RaiseEvent();
    // A failed fetch starts the queue just as a successful one does, so ads still load with the
    // configuration already held.
    if (!processing) ProcessPlacementQueue();
}

void OstrelAdManager::OnFirebaseConfigLoadPending() {
    onFirebasePending.RaiseEvent();
}

// ---- the request queue ----

void OstrelAdManager::ProcessRequest(std::string_view placement) {
    // The first request with this name is queued, even if the same one is waiting already. An
    // unknown name adds nothing, but an idle queue is still started.
    for (const OstrelAdRequest& request : ostrelAdRequests)
        if (request.placement == placement) {
            placementQueue.push_back(request);
            break;
        }
    if (!processing) ProcessPlacementQueue();
}

// Called when the previous waterfall is over. processing turns true here and stays true through
// the delay, the waterfall and all following requests until the queue is empty; Show refuses
// during that time. With two requests queued, it falls back to false only after the second has
// been answered or has run out of networks.
void OstrelAdManager::ProcessPlacementQueue() {
    processingPlacement.clear();
    m_awaitedNetwork = AdNetwork::NONE;
    if (placementQueue.empty()) {
        processing = false;
        return;
    }
    processing = true;
    // Copied, because pop_front destroys the element. Any type other than REWARD_VIDEO is loaded
    // as an interstitial.
    const OstrelAdRequest request = placementQueue.front();
    placementQueue.pop_front();
    if (request.adtype == AdType::REWARD_VIDEO)
        StartRoutine(ProcessRewardVideo(request.placement, 1.0f));
    else
        StartRoutine(ProcessInterstitial(request.placement, 1.0f));
}

// Real seconds: the game's clock stops while the player decides on a continue, the ads must not.
platform::Routine OstrelAdManager::ProcessInterstitial(std::string placement, float delay) {
    co_await platform::WaitForRealSeconds{delay};
    PrepareWaterfall(placement, AdType::INTERSTITIAL);
}

// The placement is taken by value so that the coroutine keeps its own copy; the caller's request
// is gone long before the delay ends.
platform::Routine OstrelAdManager::ProcessRewardVideo(std::string placement, float delay) {
    co_await platform::WaitForRealSeconds{delay};
    PrepareWaterfall(placement, AdType::REWARD_VIDEO);
}

void OstrelAdManager::ProcessPriorities(std::vector<BaseAdController*>& list, const AdPlacement* record,
                                        AdType type) {
    auto rank = [type](BaseAdController* a) -> int& {
        if (type == AdType::INTERSTITIAL) return a->interstitialPriority;
        if (type == AdType::REWARD_VIDEO) return a->rewardVideoPriority;
        return a->bannerPriority;
    };
    // A placement's own priorities replace the global ones as a whole; the two are not merged.
    // Ranks are stored on the adapter, not per placement, so a network missing from the chosen
    // source keeps the rank it was last given, perhaps for another placement.
    if (record && !record->adPriorities.empty()) {
        for (BaseAdController* a : list)
            if (const AdPriority* p = FindPriorityIn(record->adPriorities, a->adNetwork))
                rank(a) = p->priority;
        return;
    }
    const std::optional<AdPriorityMap>& global = type == AdType::INTERSTITIAL   ? updatedInterPriorities
                                                 : type == AdType::REWARD_VIDEO ? updatedRewardPriorities
                                                                                : updatedBannerPriorities;
    if (!global) return;
    for (BaseAdController* a : list)
        if (const auto it = global->find(a->adNetwork); it != global->end()) rank(a) = it->second.priority;
}

void OstrelAdManager::PrepareWaterfall(const std::string& placement, AdType type) {
    // Adapters left over from an earlier run for this placement are dropped, so the new run starts
    // with the full list.
    if (auto it = adsControllerQueueDict.find(placement); it != adsControllerQueueDict.end()) {
        it->second.clear();
        adsControllerQueueDict.erase(it);
    }
    if (type == AdType::INTERSTITIAL)
        onProcessInterstitial.RaiseEvent(placement);
    else
        onProcessRewardVideo.RaiseEvent(placement);
    auto list = adsControllerDict.find(placement);
    // The first run copies the adapters into a list of the placement's own. Its presence also
    // tells Show that the placement has been prepared at least once.
    if (list == adsControllerDict.end()) list = adsControllerDict.emplace(placement, baseAdControllers).first;
    ProcessPriorities(list->second, GetPlacementById(placement), type);
    // A stable sort keeps adapters of equal rank in their previous order, which on the first run
    // is the order of baseAdControllers.
    std::stable_sort(list->second.begin(), list->second.end(),
                     type == AdType::INTERSTITIAL ? SortyByInterstitialPriority : SortyByRewardPriority);
    // Preload uses up this copy one adapter at a time, while the sorted list stays whole for Show
    // to search.
    adsControllerQueueDict[placement] =
        std::deque<BaseAdController*>(list->second.begin(), list->second.end());
    Preload(placement, type);
}

void OstrelAdManager::PreloadInterstitial(const std::string& placement) {
    Preload(placement, AdType::INTERSTITIAL);
}

void OstrelAdManager::PreloadRewardVideo(const std::string& placement) {
    Preload(placement, AdType::REWARD_VIDEO);
}

void OstrelAdManager::Preload(const std::string& placement, AdType type) {
    const bool inter = type == AdType::INTERSTITIAL;
    for (;;) {
        const auto it = adsControllerQueueDict.find(placement);
        if (it == adsControllerQueueDict.end()) return;
        // Every network has been tried without success, so this placement is given up for now and
        // the next request gets its turn.
        if (it->second.empty()) {
            ProcessPlacementQueue();
            return;
        }
        BaseAdController* adapter = it->second.front();
        it->second.pop_front();
        const AdnetworkPlacement* entry = adapter->GetAdnetworkByPlacement(placement, type);
        if (!entry) {
            if (inter)
                platform::LogError("AdNetwork CacheInterstitial Failed to find a placement or no placements "
                                   "defined : %s, at: %s",
                                   AdNetworkName(adapter->adNetwork), placement.c_str());
            else
                platform::Log(
                    "AdNetwork CacheRewardedVideo Failed to find a placement or no placements defined  :%s, "
                    "at: %s",
                    AdNetworkName(adapter->adNetwork), placement.c_str());
            continue;
        }
        // The awaited state must be set before the adapter is asked, because the answer can come
        // inside the call: Chartboost, for one, reports a failure at once when it is not
        // initialised. OnAnswer would drop such a failure as not awaited, and the queue would
        // stand still.
        processingPlacement = placement;
        m_awaitedNetwork = adapter->adNetwork;
        m_awaitedType = type;
        m_awaitDeadline = engine().clock().realtime() + loadTimeoutSeconds;
        const bool ready = inter ? adapter->IsInterstitialReady(*entry) : adapter->IsRewardVideoReady(*entry);
        // An ad already in hand is treated as a load that has just succeeded, so the queue moves
        // on and listeners get the same event.
        if (ready) {
            if (inter)
                OnInterstitialCached(adapter->adNetwork, entry->name);
            else
                OnRewardVideoCached(adapter->adNetwork, entry->name);
            return;
        }
        // An autoCached entry is never asked to load. If it has nothing ready, the loop goes on to
        // the next adapter. After a load call the loop must end, since the answer may already have
        // moved the waterfall on.
        if (!entry->autoCached) {
            if (inter)
                adapter->CacheInterstitial(*entry);
            else
                adapter->CacheRewardedVideo(*entry);
            return;
        }
    }
}

void OstrelAdManager::Update() {
    const double now = engine().clock().realtime();
    if (!processingPlacement.empty() && m_awaitedNetwork != AdNetwork::NONE && now > m_awaitDeadline) {
        // A copy is needed: OnAnswer clears processingPlacement before it has finished with the
        // name it was passed. The time-out then takes the same path as a failure reported by the
        // network.
        const std::string placement = processingPlacement;
        const AdNetwork network = m_awaitedNetwork;
        platform::LogWarning("OstrelAdManager: %s gave no answer for %s in %.0f s; it counts as failed",
                             AdNetworkName(network), placement.c_str(),
                             static_cast<double>(loadTimeoutSeconds));
        OnAnswer(network, placement, m_awaitedType, false);
    }
    if (m_bannerAwaited && now > m_bannerDeadline &&
        m_bannerAwaited->IsBannerLoaded(currentBannerPlacement)) {
        // It had the banner already and showed it without a load, so no answer came: the waterfall is over.
        m_bannerAwaited = nullptr;
        if (bannerCacheQueue) bannerCacheQueue->clear();
    }
    // Reached with an adapter still awaited only if the check above found no loaded banner. The
    // remembered edge and show flag go on to the next network.
    if (m_bannerAwaited && now > m_bannerDeadline) {
        platform::LogWarning("OstrelAdManager: %s gave no banner for %s in %.0f s; the next network is asked",
                             AdNetworkName(m_bannerAwaited->adNetwork), currentBannerPlacement.c_str(),
                             static_cast<double>(bannerLoadTimeoutSeconds));
        m_bannerAwaited = nullptr;
        PreloadBanner(currentBannerPlacement, m_bannerAwaitTop, m_bannerAwaitAutoShow);
    }
}

// ---- answers ----

bool OstrelAdManager::Awaited(AdNetwork network, const std::string& placement) const {
    // Both the placement and the network must match. The empty check matters because
    // processingPlacement is empty when nothing is awaited, and an empty name would otherwise
    // equal it.
    return !placement.empty() && placement == processingPlacement && network == m_awaitedNetwork;
}

void OstrelAdManager::OnAnswer(AdNetwork network, const std::string& placement, AdType type, bool cached) {
    const bool inter = type == AdType::INTERSTITIAL;
    if (cached) {
        // A cached answer ends the waterfall only if it is the awaited one. A late one leaves the
        // queue alone but is still announced, because that ad can be shown.
        if (adsControllerQueueDict.count(placement) && Awaited(network, placement)) {
            processingPlacement.clear();
            m_awaitedNetwork = AdNetwork::NONE;
            adsControllerQueueDict[placement].clear();
            // This runs before the event is raised. If nothing else is queued, processing is
            // already false and the placement's queue is empty, so a listener can call Show
            // straight away.
            ProcessPlacementQueue();
        }
        (inter ? onInterstitialCached : onRewardVideoCached)
            .RaiseEvent(network, placement, GetAdPriorityByAdNetwork(network, placement));
        return;
    }
    // Failures for a placement not being processed (or late, after the time-out) are dropped.
    if (!Awaited(network, placement)) return;
    // Cleared before the event and the next load, so a second failure for the same load no longer
    // matches and cannot skip a network.
    processingPlacement.clear();
    m_awaitedNetwork = AdNetwork::NONE;
    (inter ? onInterstitialCacheFailed : onRewardVideoCacheFailed)
        .RaiseEvent(network, placement, GetAdPriorityByAdNetwork(network, placement));
    Preload(placement, type);
}

void OstrelAdManager::OnInterstitialCached(AdNetwork network, const std::string& placement) {
    OnAnswer(network, placement, AdType::INTERSTITIAL, true);
}
void OstrelAdManager::OnInterstitialCacheFailed(AdNetwork network, const std::string& placement) {
    OnAnswer(network, placement, AdType::INTERSTITIAL, false);
}
void OstrelAdManager::OnRewardVideoCached(AdNetwork network, const std::string& placement) {
    OnAnswer(network, placement, AdType::REWARD_VIDEO, true);
}
void OstrelAdManager::OnRewardVideoCacheFailed(AdNetwork network, const std::string& placement) {
    OnAnswer(network, placement, AdType::REWARD_VIDEO, false);
}

void OstrelAdManager::OnInterstitialOpened() {
    onInterstitialOpened.RaiseEvent();
}

void OstrelAdManager::OnRewardVideoOpened() {
    onRewardVideoStarted.RaiseEvent();
}

void OstrelAdManager::OnCloseInterstitial(const std::string& placement) {
    onInterstitialClosed.RaiseEvent();
    // The ad is used up, so the placement is queued again to have one ready for the next show.
    ProcessRequest(placement);
}

void OstrelAdManager::OnCloseRewardVideo(AdNetwork network, const std::string& placement, bool rewarded) {
    onRewardVideoClosed.RaiseEvent(rewarded);
    if (network != AdNetwork::ADMOB) {
        ProcessRequest(placement);
        return;
    }
    // AdMob's one rewarded video serves every reward placement: loading it for one placement dropped the
    // ad of the others, so those with nothing ready are cached again too.
    for (const OstrelAdRequest& request : ostrelAdRequests) {
        if (request.placement == placement) {
            placementQueue.push_back(request);
            continue;
        }
        // The closed placement is always queued; other reward placements only if they were
        // prepared before and none of their networks has a video. For example, when A closes while
        // B still has a video from another network and C has none, A and C are queued.
        if (request.adtype != AdType::REWARD_VIDEO) continue;
        const auto list = adsControllerDict.find(request.placement);
        if (list == adsControllerDict.end() || list->second.empty()) continue;
        bool anyReady = false;
        for (BaseAdController* adapter : list->second) {
            const AdnetworkPlacement* entry =
                adapter->GetAdnetworkByPlacement(request.placement, AdType::REWARD_VIDEO);
            anyReady = anyReady || (entry && adapter->IsRewardVideoReady(*entry));
        }
        if (!anyReady) placementQueue.push_back(request);
    }
    if (!processing) ProcessPlacementQueue();
}

// ---- showing ----

bool OstrelAdManager::Show(std::string_view placement, AdType type) {
    const bool inter = type == AdType::INTERSTITIAL;
    // No ad is shown while any placement is loading, even if the one asked for is ready.
    if (processing) return false;
    const auto list = adsControllerDict.find(placement);
    // The placement has never been through a waterfall, so it is requested now and a later call
    // can succeed.
    if (list == adsControllerDict.end()) {
        ProcessRequest(placement);
        return false;
    }
    if (const auto queue = adsControllerQueueDict.find(placement);
        queue != adsControllerQueueDict.end() && !queue->second.empty())
        return false;
    for (BaseAdController* adapter : list->second) {
        const AdnetworkPlacement* entry = adapter->GetAdnetworkByPlacement(placement, type);
        if (!entry) {
            if (inter)
                platform::LogError("AdNetwork CacheInterstitial Failed to find a placement or no placements "
                                   "defined : %s, at: %.*s",
                                   AdNetworkName(adapter->adNetwork), static_cast<int>(placement.size()),
                                   placement.data());
            else
                platform::Log(
                    "AdNetwork CacheRewardedVideo Failed to find a placement or no placements defined  :%s, "
                    "at: %.*s",
                    AdNetworkName(adapter->adNetwork), static_cast<int>(placement.size()), placement.data());
            return false;
        }
        // The list is in the order of the last sort, so the first adapter with an ad ready is the
        // preferred one.
        if (inter ? adapter->IsInterstitialReady(*entry) : adapter->IsRewardVideoReady(*entry)) {
            if (inter)
                adapter->ShowInterstitial(placement);
            else
                adapter->ShowRewardBasedVideo(placement);
            // True means an adapter was told to show, not that the ad opened: the SDK may still
            // refuse. The opened event confirms it.
            return true;
        }
    }
    // No network has an ad left, so a new waterfall is started for a later show.
    ProcessRequest(placement);
    return false;
}

bool OstrelAdManager::ShowInterstitial(std::string_view placement) {
    return Show(placement, AdType::INTERSTITIAL);
}

bool OstrelAdManager::ShowRewardBasedVideo(std::string_view placement) {
    return Show(placement, AdType::REWARD_VIDEO);
}

// ---- banners ----

void OstrelAdManager::ProcessBannerAds(std::string_view placement) {
    // Whatever an earlier banner waterfall left behind is discarded before the active adapters are
    // ranked again. bannerAdControllers stays whole for showing and hiding, while bannerCacheQueue
    // is the copy that PreloadBanner uses up.
    if (bannerCacheQueue) bannerCacheQueue->clear();
    bannerCacheQueue.reset();
    m_bannerAwaited = nullptr;
    bannerAdControllers.clear();
    for (BaseAdController* adapter : baseAdControllers)
        if (adapter->bannerActive) bannerAdControllers.push_back(adapter);
    ProcessPriorities(bannerAdControllers, GetPlacementById(placement), AdType::BANNER);
    std::stable_sort(bannerAdControllers.begin(), bannerAdControllers.end(), SortyByBannerPriority);
    bannerCacheQueue.emplace(bannerAdControllers.begin(), bannerAdControllers.end());
}

void OstrelAdManager::PreloadBanner(const std::string& placement, bool top, bool show) {
    m_bannerAwaited = nullptr;
    if (!bannerCacheQueue || bannerCacheQueue->empty()) return;
    BaseAdController* adapter = bannerCacheQueue->front();
    bannerCacheQueue->pop_front();
    if (!adapter->bannerActive) return;
    // Only adapters that answer banner loads get a deadline. The state is set before the call
    // because a failure can arrive inside it, and the listener in Subscribe ignores failures from
    // an adapter that is not awaited.
    if (adapter->AnswersBannerLoads()) {
        m_bannerAwaited = adapter;
        m_bannerDeadline = engine().clock().realtime() + bannerLoadTimeoutSeconds;
        m_bannerAwaitTop = top;
        m_bannerAwaitAutoShow = show;
    }
    if (top)
        adapter->ShowBannerAtTop(placement, show);
    else
        adapter->ShowBannerAtBottom(placement, show);
}

void OstrelAdManager::ShowBanner(std::string_view placement) {
    bannerEnabled = true;
    currentBannerPlacement.assign(placement);
    // A banner that is already loaded is shown without a new waterfall. Otherwise one starts, at
    // the edge last chosen through ShowBannerAt.
    for (BaseAdController* adapter : bannerAdControllers)
        if (adapter->bannerActive && adapter->IsBannerLoaded(placement)) {
            adapter->ShowBanner(placement, false);
            return;
        }
    ProcessBannerAds(placement);
    PreloadBanner(currentBannerPlacement, bannerAtTop, true);
}

void OstrelAdManager::ShowBannerAt(std::string_view placement, bool top, bool show) {
    bannerAtTop = top;
    bannerEnabled = true;
    currentBannerPlacement.assign(placement);
    for (BaseAdController* adapter : bannerAdControllers) {
        if (!adapter->bannerActive) continue;
        const bool there = top ? adapter->IsBannerAtTop(placement) : adapter->IsBannerAtBottom(placement);
        // A banner is reused only if it sits at the wanted edge, is loaded and is to be shown now;
        // in any other case it is hidden and loaded anew.
        if (there && show && adapter->IsBannerLoaded(placement)) {
            adapter->ShowBanner(placement, false);
            return;
        }
    }
    // Hiding comes before ProcessBannerAds rebuilds the adapter list, so the adapters in use until
    // now are the ones told to hide. It also switches bannerEnabled off, which must be undone or
    // OnBannerCached would not show the new banner.
    HideBanner(placement);
    bannerEnabled = true;
    ProcessBannerAds(placement);
    PreloadBanner(currentBannerPlacement, top, show);
}

void OstrelAdManager::ShowBannerAtTop(std::string_view placement, bool show) {
    ShowBannerAt(placement, true, show);
}

void OstrelAdManager::ShowBannerAtBottom(std::string_view placement, bool show) {
    ShowBannerAt(placement, false, show);
}

void OstrelAdManager::OnBannerCached(BaseAdController* adapter, const std::string& placement, bool show) {
    // The slot may have been given to another placement since this load began; its banner is then
    // not wanted.
    if (placement != currentBannerPlacement) return;
    // A late answer from a network whose load timed out: the next one is being asked, and showing both
    // would put two banners in the one slot.
    if (m_bannerAwaited && adapter != m_bannerAwaited) return;
    if (bannerCacheQueue) bannerCacheQueue->clear();
    m_bannerAwaited = nullptr;
    // A banner that arrives after a hide stays unshown, because hiding has switched bannerEnabled
    // off.
    if (show && bannerEnabled) adapter->ShowBanner(placement, false);
}

void OstrelAdManager::OnBannerCacheFailed(const std::string& placement, bool top, bool show) {
    PreloadBanner(placement, top, show);
}

void OstrelAdManager::HideBanner() {
    // Hiding everything also ends the waterfall, so neither a time-out nor a failure asks another
    // network.
    if (bannerCacheQueue) bannerCacheQueue->clear();
    m_bannerAwaited = nullptr;
    bannerEnabled = false;
    for (BaseAdController* adapter : bannerAdControllers)
        if (adapter->bannerActive) adapter->HideBanner();
}

void OstrelAdManager::HideBanner(std::string_view placement) {
    // Unlike the overload without a placement, this leaves a running waterfall in place; the flag
    // is what keeps its result off the screen.
    bannerEnabled = false;
    for (BaseAdController* adapter : bannerAdControllers)
        if (adapter->bannerActive) adapter->HideBanner(placement);
}

void OstrelAdManager::DestroyBanner() {
    bannerEnabled = false;
    // The adapter list is kept, so the next ShowBanner still checks these adapters for a loaded
    // banner before it starts a waterfall.
    for (BaseAdController* adapter : bannerAdControllers)
        if (adapter->bannerActive) adapter->DestroyBanner();
}
