// The ad policy: switches, dialogs, sound, rewards, counters, and the moments the screens call.
#include "ads/AdsService.h"

#include <exception>

#include "ads/AdsHostActivity.h"
#include "ads/EveryNth.h"
#include "ads/OstrelAdManager.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/services/NativeDialog.h"
#include "platform/services/Reachability.h"
#include "services/CallLog.h"
#include "services/SoundManager.h"

// The wiring is copied but m_subscribed is not, so a copy does not take the original's
// subscription for its own and skip Subscribe.
AdsService::AdsService(const AdsService& other)
    : Cloneable(other), reachability(other.reachability), dialog(other.dialog), manager(other.manager),
      sound(other.sound), hostActivity(other.hostActivity), runningVersion(other.runningVersion) {}

AdsService::~AdsService() {
    // Only the active service clears the shared pointer; destroying a surplus one must leave the
    // working service in place.
    if (adsController == this) adsController = nullptr;
}

void AdsService::Awake() {
    // The first service to wake wins. A later one returns before touching adsController, and Start
    // and OnRunUnderway then do nothing for it because they compare against that pointer.
    if (adsController && adsController != this) {
        platform::LogWarning("AdsService: a second service was made; it does nothing");
        SetEnabled(false);
        return;
    }
    adsController = this;
    bootup = true;
}

void AdsService::Subscribe() {
    // Remembering which manager was subscribed to makes repeated calls harmless: a second set of
    // listeners would handle each closed video twice. A different manager is subscribed to afresh.
    if (!manager || m_subscribed == manager) return;
    manager->onRewardVideoClosed.AddListener(this, &AdsService::OnRewardVideoClosed);
    manager->onRewardVideoStarted.AddListener(this, &AdsService::OnRewardVideoStarted);
    manager->onInterstitialClosed.AddListener(this, &AdsService::OnInterstitialClosed);
    manager->onInterstitialOpened.AddListener(this, &AdsService::OnInterstitialOpened);
    m_subscribed = manager;
}

// The requests handed to the manager at Init. Banners are not among them; they are asked for when
// shown. The video tags are the same constants RewardPlacementOf matches, so a new reward video
// needs an entry in both.
std::vector<OstrelAdRequest> AdsService::RequestList() {
    return {
        {AdType::INTERSTITIAL, "challenge_mode_game_over_interstitial"},
        {AdType::INTERSTITIAL, "level_mode_game_over_interstitial"},
        {AdType::INTERSTITIAL, "level_mode_complete_interstitial"},
        {AdType::INTERSTITIAL, "sub_bootup_interstitial"},
        {AdType::INTERSTITIAL, "initial_attempt_interstitial"},
        {AdType::REWARD_VIDEO, CONTINUE_VIDEO},
        {AdType::REWARD_VIDEO, EXTRA_LIFE_VIDEO},
        {AdType::REWARD_VIDEO, SKIP_LEVEL_VIDEO},
    };
}

void AdsService::Start() {
    if (adsController != this) return;
    // A manager given at wiring takes precedence over the shared instance.
    if (!manager) manager = OstrelAdManager::Instance();
    if (!manager) {
        platform::Log("AdsService: no mediation manager; no ads this run");
        return;
    }
    // Listeners go in before Init so that no event raised during it is missed. Init itself is
    // skipped for a manager that is already initialised.
    Subscribe();
    if (!manager->initialised()) manager->Init(RequestList());
    ShowAdmobBannerAtTop("home_banner");
}

// Matching is exact. Any other tag gives nothing, and the callers then raise no reward event at
// all.
std::optional<RewardPlacement> AdsService::RewardPlacementOf(std::string_view tag) {
    if (tag == CONTINUE_VIDEO) return RewardPlacement::ContinueByVideo;
    if (tag == EXTRA_LIFE_VIDEO) return RewardPlacement::ExtraLifeByVideo;
    if (tag == SKIP_LEVEL_VIDEO) return RewardPlacement::SkipLevelByVideo;
    return std::nullopt;
}

// Without an active service or a reachability object the answer is offline, so interstitials and
// videos are refused.
bool AdsService::IsInternetConnected() {
    return adsController && adsController->reachability && adsController->reachability->IsConnected();
}

// The empty test keeps an unset version from matching an empty running version and switching ads
// off by accident. The comparison is plain text, so "1.4" does not match "1.4.0".
bool AdsService::KillSwitchOn() const {
    return manager && !manager->appVersion.empty() && manager->appVersion == runningVersion;
}

// A placement without a record counts as on; only a record whose value is false switches it off.
bool AdsService::SwitchedOff(std::string_view placement) const {
    if (!manager) return false;
    const AdPlacement* record = manager->GetPlacementById(placement);
    return record && !record->value;
}

void AdsService::SetAdsRunning(bool running) {
    adsRunning = running;
    platform::Log("AdsService: %s.setAdsRunning(%s)", AdsHostActivity::ACTIVITY_CLASS,
                  running ? "true" : "false");
    CallLog::Record("Host.setAdsRunning(%s)", running ? "true" : "false");
    if (hostActivity) hostActivity->Call("setAdsRunning", running);
}

bool AdsService::ShowInterstitialWithBackup(std::string_view location) {
    // A string_view need not end in a zero byte, so its length is passed along with the pointer.
    CallLog::Record("AdsService.ShowInterstitialWithBackup(%.*s)", static_cast<int>(location.size()),
                    location.data());
    // These refusals return before staticLocation and the running state are touched. Once the
    // manager has been asked, both are updated even if it had nothing to show, so the host is also
    // told false.
    if (!manager || KillSwitchOn() || !IsInternetConnected()) return false;
    if (SwitchedOff(location)) return false;
    const bool result = manager->ShowInterstitial(location);
    staticLocation.assign(location);
    SetAdsRunning(result);
    return result;
}

// The dialog given at wiring, else the platform's.
platform::NativeDialog* AdsService::Dialog() const {
    if (dialog) return dialog;
    Game* game = Game::instance();
    return game ? game->platformServices().dialog : nullptr;
}

// Only the connection is tested here, not the kill switch or the placement's own switch. Online, a
// missing manager is treated like a missing video and the player is told so.
bool AdsService::PlayVideoWithBackup(std::string_view location, bool incentivized) {
    CallLog::Record("AdsService.PlayVideoWithBackup(%.*s)", static_cast<int>(location.size()),
                    location.data());
    if (IsInternetConnected()) {
        const bool result = manager && manager->ShowRewardBasedVideo(location);
        // The manager's close event carries no placement, only whether a reward was earned, so
        // this tag is how OnRewardVideoClosed later knows what to grant.
        rewardTag.assign(location);
        // A new view: its reward (or its continue's cancel) happens once.
        if (result) m_granted = false;
        if (!result) {
            if (platform::NativeDialog* d = Dialog())
                d->ShowSubmit("Video Unavailable",
                              "No video ADS are available at this moment. Please try again later!", "OK",
                              [] { platform::Log("OK"); });
            else
                platform::LogWarning("Video Unavailable: No video ADS are available at this moment.");
        }
        SetAdsRunning(result);
        return result;
    }
    // Offline, the player is told only when a reward was at stake; otherwise the call just returns
    // false. The tag and the running state are left alone.
    if (incentivized) {
        if (platform::NativeDialog* d = Dialog())
            d->ShowSubmit("Connection Error", "Please check your internet connection", "OK",
                          [] { platform::Log("OK"); });
        else
            platform::LogWarning("Connection Error: Please check your internet connection");
    }
    return false;
}

void AdsService::ShowAdmobBannerAtTop(std::string_view placement) {
    if (KillSwitchOn() || SwitchedOff(placement)) return;
    RepositionBanner(placement, true, false);
}

void AdsService::ShowAdmobBannerAtBottom(std::string_view placement, bool autoShow) {
    CallLog::Record("AdsService.ShowAdmobBannerAtBottom(%.*s)", static_cast<int>(placement.size()),
                    placement.data());
    if (KillSwitchOn() || SwitchedOff(placement)) return;
    RepositionBanner(placement, false, autoShow);
}

void AdsService::RepositionBanner(std::string_view placement, bool bannerAtTop, bool autoShow) {
    platform::LogDebug("RepositionBanner");
    // The wanted placement and visibility are noted before the manager test, so they are kept even
    // when there is no manager. A bottom banner without autoShow is noted as not shown.
    m_bannerPlacement.assign(placement);
    m_bannerShown = bannerAtTop || autoShow;
    if (!manager) return;
    // A top banner always shows as soon as it has loaded.
    if (bannerAtTop)
        manager->ShowBannerAtTop(placement, true);
    else
        manager->ShowBannerAtBottom(placement, autoShow);
}

void AdsService::ShowBanner(std::string_view location) {
    if (SwitchedOff(location) || !manager) return;
    manager->ShowBanner(location);
}

void AdsService::HideBanner() {
    CallLog::Record("AdsService.HideBanner");
    m_bannerShown = false;
    if (manager) manager->HideBanner();
}

void AdsService::DestroyBanner() {
    m_bannerShown = false;
    if (manager) manager->DestroyBanner();
}

void AdsService::SubSequentBootup(std::string_view) {
    // Two values share this name: the service's own tally and the manager's interval. With the
    // default interval of 2, the second and fourth returns ask for an interstitial. The tally
    // grows even without a manager.
    ++subBootupCount;
    if (manager && EveryNth(subBootupCount, manager->subBootupCount))
        ShowInterstitialWithBackup("sub_bootup_interstitial");
}

// Only the return to the app acts. The event carries the address of m_granted, the same flag the
// reward and failure events pass, which lets a view be settled once whichever comes first.
void AdsService::OnApplicationPause(bool paused) {
    if (paused || !Game::instance()) return;
    // A continue video still out counts as watched; the reward callback may have granted it already.
    Game::onRewardGranted().RaiseEvent({RewardPlacement::ContinueByVideo, &m_granted, true});
}

void AdsService::OnRunUnderway() {
    if (adsController != this) return;
    // The old banner is hidden first, so it is gone even when the new placement turns out to be
    // switched off.
    HideBanner();
    ShowAdmobBannerAtBottom(Game::userData().endlessMode ? "challenge_mode_game_play_banner"
                                                         : "level_mode_game_play_banner",
                            true);
}

// The sound manager given at wiring comes first, then the one on the game's node. Null is
// possible, and both callers allow for it.
SoundManager* AdsService::Sound() const {
    if (sound) return sound;
    Game* game = Game::instance();
    return game && game->nodePtr() ? game->node().GetComponent<SoundManager>() : nullptr;
}

void AdsService::PauseAudio() {
    if (SoundManager* s = Sound()) s->Mute(true);
}

void AdsService::ResumeAudio() {
    SoundManager* s = Sound();
    if (!s) return;
    // The player's own mute setting stands.
    const Game* game = Game::instance();
    // Unmuting outright would override a player who plays without sound. Without a game there is
    // no setting to read, so the sound comes back.
    s->Mute(game ? Game::userData().mute : false);
}

void AdsService::OnInterstitialOpened() {
    PauseAudio();
}

void AdsService::OnInterstitialClosed() {
    ResumeAudio();
}

void AdsService::OnRewardVideoStarted() {
    PauseAudio();
}

void AdsService::OnRewardVideoClosed(bool rewarded) {
    platform::Log("*** OnRewardVideoClosed *** %s", rewarded ? "True" : "False");
    // Sound is restored before any reward is handled, so it returns whichever way the video ended.
    ResumeAudio();
    if (rewarded) {
        UnlockOnAdComplete();
        return;
    }
    // Closed early: the screen's offer goes on, and coming back to the app must not grant it.
    const std::optional<RewardPlacement> placement = RewardPlacementOf(rewardTag);
    // The failure event passes the address of m_granted as well, so its listeners can mark the
    // view as settled before a later return to the app offers the grant.
    if (placement && Game::instance()) Game::onRewardFailed().RaiseEvent({*placement, &m_granted});
}

void AdsService::UnlockOnAdComplete() {
    platform::Log("*** UnlockOnAdComplete *** %s", rewardTag.c_str());
    const std::optional<RewardPlacement> placement = RewardPlacementOf(rewardTag);
    if (!placement || !Game::instance()) return;
    // Listeners run inside the manager's close event, so whatever they throw is logged here and
    // goes no further up into the manager.
    try {
        Game::onRewardGranted().RaiseEvent({*placement, &m_granted});
    } catch (const std::exception& e) {
        platform::LogError("AdsService: granting %s failed: %s", rewardTag.c_str(), e.what());
    } catch (...) {
        platform::LogError("AdsService: granting %s failed", rewardTag.c_str());
    }
}
