// The diagnostic panel's buttons and its remote-configuration status line.
#include "ads/AdUIScript.h"

#include "platform/log/Log.h"

// Passes the panel's button presses to an AdMediation and turns its Firebase events into a status
// text. Start subscribes and remembers the manager in m_subscribed; Unsubscribe, run by the
// destructor and at the top of Start, takes the same handlers off again. When the manager raises
// onGone both pointers are cleared, so later presses and the destructor no longer reach it. A copy
// takes the texts, manager and configLoaded but not m_subscribed, so it hears no events until its
// own Start has run.
AdUIScript::AdUIScript(const AdUIScript& other)
    : Cloneable(other), admobTxt(other.admobTxt), vungleTxt(other.vungleTxt), applovinTxt(other.applovinTxt),
      unityTxt(other.unityTxt), chartboostTxt(other.chartboostTxt), audienceTxt(other.audienceTxt),
      firebaseStatus(other.firebaseStatus), manager(other.manager), configLoaded(other.configLoaded) {}

AdUIScript::~AdUIScript() {
    Unsubscribe();
}

void AdUIScript::Start() {
    if (!manager) {
        platform::LogError("AdUIScript: no mediation manager; the panel does nothing");
        return;
    }
    // Handlers from an earlier Start, perhaps on a different manager, must come off before new
    // ones go on.
    Unsubscribe();
    // A flag that reads false shows as pending, since it cannot tell waiting from failed. With no
    // flag wired the text stays as it was.
    if (configLoaded) firebaseStatus = *configLoaded ? STATUS_LOADED : STATUS_PENDING;
    // Kept apart from the public manager field, which can be reassigned after Start: removal has
    // to go to the object that holds the listeners.
    m_subscribed = manager;
    manager->onInterstitialCached.AddListener(this, &AdUIScript::OnCacheEvent);
    manager->onInterstitialCacheFailed.AddListener(this, &AdUIScript::OnCacheEvent);
    manager->onProcessInterstitial.AddListener(this, &AdUIScript::OnProcessEvent);
    manager->onRewardVideoCached.AddListener(this, &AdUIScript::OnCacheEvent);
    manager->onRewardVideoCacheFailed.AddListener(this, &AdUIScript::OnCacheEvent);
    manager->onProcessRewardVideo.AddListener(this, &AdUIScript::OnProcessEvent);
    manager->onFirebaseSuccess.AddListener(this, &AdUIScript::OnFirebaseSuccess);
    manager->onFirebaseFailed.AddListener(this, &AdUIScript::OnFirebaseFailed);
    manager->onFirebasePending.AddListener(this, &AdUIScript::OnFirebasePending);
    manager->onGone.AddListener(this, &AdUIScript::OnManagerGone);
}

void AdUIScript::OnManagerGone() {
    // Its events are being destroyed with it: nothing is left to remove.
    m_subscribed = nullptr;
    manager = nullptr;
}

void AdUIScript::Unsubscribe() {
    AdMediation* m = m_subscribed;
    if (!m) return;
    // Cleared before the removals, so a further call stops at the null check.
    m_subscribed = nullptr;
    // Mirrors the list in Start line by line. A subscription added there needs its removal here,
    // or the manager keeps calling a destroyed panel.
    m->onInterstitialCached.RemoveListener(this, &AdUIScript::OnCacheEvent);
    m->onInterstitialCacheFailed.RemoveListener(this, &AdUIScript::OnCacheEvent);
    m->onProcessInterstitial.RemoveListener(this, &AdUIScript::OnProcessEvent);
    m->onRewardVideoCached.RemoveListener(this, &AdUIScript::OnCacheEvent);
    m->onRewardVideoCacheFailed.RemoveListener(this, &AdUIScript::OnCacheEvent);
    m->onProcessRewardVideo.RemoveListener(this, &AdUIScript::OnProcessEvent);
    m->onFirebaseSuccess.RemoveListener(this, &AdUIScript::OnFirebaseSuccess);
    m->onFirebaseFailed.RemoveListener(this, &AdUIScript::OnFirebaseFailed);
    m->onFirebasePending.RemoveListener(this, &AdUIScript::OnFirebasePending);
    m->onGone.RemoveListener(this, &AdUIScript::OnManagerGone);
}

void AdUIScript::Clear() {
    if (manager) manager->HideBanner();
}

void AdUIScript::ShowBannerAtTop() {
    if (manager) manager->ShowBannerAtTop("home_banner", true);
}

void AdUIScript::ShowBannerAtBottom() {}

void AdUIScript::ShowBanner(std::string_view placement) {
    if (manager) manager->ShowBanner(placement);
}

void AdUIScript::ShowInterstitial(std::string_view placement) {
    if (manager) manager->ShowInterstitial(placement);
}

void AdUIScript::ShowRewardVideo(std::string_view placement) {
    if (manager) manager->ShowRewardBasedVideo(placement);
}

void AdUIScript::PreloadInterstitial(std::string_view) {
    if (manager) manager->ProcessPlacementQueue();
}

void AdUIScript::PreloadRewardVideo(std::string_view placement) {
    // The text is copied into a string because the routine outlives this call, while the caller's
    // view may not. The wait is 1 second.
    if (manager) StartRoutine(manager->ProcessRewardVideo(std::string(placement), 1.0f));
}
