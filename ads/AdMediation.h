// What the rest of the game sees of the mediation manager: its events and the operations the diagnostic
// panel drives. OstrelAdManager implements it; the panel and tests depend on this alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/AdNetwork.h"
#include "ads/AdPriority.h"
#include "platform/time/Routine.h"
#include "utilities/events/GameEvent.h"

class AdMediation {
public:
    using Event = HandyUtilities::Events::GameEvent<>;
    // Listeners receive whether the video was watched to the end.
    using RewardClosedEvent = HandyUtilities::Events::GameEvent<bool>;
    // The network, the placement text and the network's rank for that placement (when it has one).
    using CacheEvent =
        HandyUtilities::Events::GameEvent<AdNetwork, const std::string&, const std::optional<AdPriority>&>;
    // The placement text.
    using PlacementEvent = HandyUtilities::Events::GameEvent<const std::string&>;

    // Raises onGone: the scene may destroy the manager before the objects listening to it, and those
    // must not reach into it afterwards.
    virtual ~AdMediation() { onGone.RaiseEvent(); }

    Event onInterstitialOpened;
    Event onInterstitialClosed;
    Event onRewardVideoStarted;
    RewardClosedEvent onRewardVideoClosed;
    CacheEvent onInterstitialCached;
    CacheEvent onInterstitialCacheFailed;
    PlacementEvent onProcessInterstitial;
    CacheEvent onRewardVideoCached;
    CacheEvent onRewardVideoCacheFailed;
    PlacementEvent onProcessRewardVideo;
    Event onFirebaseSuccess;
    Event onFirebaseFailed;
    Event onFirebasePending;
    // Raised as the manager is destroyed: a listener forgets it and must not remove its other listeners.
    Event onGone;

    virtual bool ShowInterstitial(std::string_view placement) = 0;
    virtual bool ShowRewardBasedVideo(std::string_view placement) = 0;
    virtual void ShowBanner(std::string_view placement) = 0;
    virtual void ShowBannerAtTop(std::string_view placement, bool autoShow) = 0;
    virtual void HideBanner() = 0;
    virtual void ProcessPlacementQueue() = 0;
    // A routine (run by the caller's behaviour) that waits `delay` seconds and then caches the placement.
    virtual platform::Routine ProcessRewardVideo(std::string placement, float delay) = 0;

protected:
    AdMediation() = default;
    // A copy starts with no listeners.
    AdMediation(const AdMediation&) {}
    AdMediation& operator=(const AdMediation&) = delete;
};
