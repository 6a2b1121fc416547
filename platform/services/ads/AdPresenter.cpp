// The ad card's countdown and close rules, and the banner slots.
#include "platform/services/ads/AdPresenter.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {
// Keeps one full-screen card and a fixed set of banner slots. PlayFullScreen fills the card,
// Advance counts it down, and either Close or, with autoClose, Advance ends it through Finish,
// which updates the counts and runs the callback. HandlePointer offers taps to the card first and
// to banners only when no card shows. Banner slots are keyed by owner, and a null owner marks a
// free slot, so callers must pass a non-null one.
bool Inside(const UiRect& r, float x, float y) {
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}
} // namespace

bool AdPresenter::PlayFullScreen(std::string_view network, std::string_view placement, bool rewarded,
                                 float seconds, bool closableEarly, Done done) {
    if (m_showing) {
        LogWarning("ad card: %.*s asked to show while another ad shows; refused",
                   static_cast<int>(network.size()), network.data());
        return false;
    }
    m_card.network.assign(network);
    m_card.placement.assign(placement);
    m_card.rewarded = rewarded;
    m_card.closableEarly = closableEarly;
    // A negative length becomes 0, which makes a card that is at its end from the start.
    m_card.seconds = std::max(0.0f, seconds);
    m_card.remaining = m_card.seconds;
    m_card.done = std::move(done);
    m_showing = true;
    if (rewarded)
        ++m_stats.rewarded;
    else
        ++m_stats.interstitials;
    Log("ad card: %s %s at %s, %.0f s", m_card.network.c_str(), rewarded ? "rewarded video" : "interstitial",
        m_card.placement.c_str(), static_cast<double>(m_card.seconds));
    return true;
}

void AdPresenter::Advance(float realSeconds) {
    // Written as a negated test so that NaN is rejected along with zero and negative steps.
    if (!m_showing || !(realSeconds > 0.0f)) return;
    m_card.remaining = std::max(0.0f, m_card.remaining - realSeconds);
    if (autoClose && m_card.remaining <= 0.0f) Finish(true);
}

bool AdPresenter::Close() {
    if (!canClose()) return false;
    // Closing counts as watched only with no time left; a card closed with 0.1 s to go reports
    // false.
    Finish(m_card.remaining <= 0.0f);
    return true;
}

void AdPresenter::Finish(bool watched) {
    // Cleared before the callback runs, since PlayFullScreen refuses while this is set.
    m_showing = false;
    if (m_card.rewarded) {
        if (watched)
            ++m_stats.rewardedWatched;
        else
            ++m_stats.closedEarly;
    }
    Log("ad card: closed %s", watched ? "at its end" : "early");
    // The callback may start the next card.
    Done done = std::move(m_card.done);
    // A moved-from std::function has an unspecified value, so it is emptied by hand. Doing so
    // after the call would wipe the callback of a card started inside it.
    m_card.done = nullptr;
    if (done) done(watched);
}

bool AdPresenter::HandlePointer(float x, float y, bool pressed) {
    if (m_showing) {
        if (pressed && Inside(CloseButtonRect(), x, y)) Close();
        // The card takes every tap, even one that misses the button or comes before closing is
        // allowed, so none reaches the game beneath.
        return true;
    }
    for (const Banner& banner : m_banners)
        if (banner.visible && Inside(BannerArea(banner.top), x, y)) {
            if (pressed) Log("ad banner: %s tapped at %s", banner.network.c_str(), banner.placement.c_str());
            return true;
        }
    return false;
}

void AdPresenter::SetViewSize(float width, float height) {
    // A window too small to hold a banner keeps the reference size.
    if (!(width > BANNER_HEIGHT) || !(height > BANNER_HEIGHT)) return;
    m_viewWidth = width;
    m_viewHeight = height;
}

void AdPresenter::ShowBanner(const void* owner, std::string_view network, std::string_view placement,
                             bool top) {
    Banner* slot = nullptr;
    // The owner's own slot is looked for before a free one, so showing a banner again moves it
    // instead of using a second slot.
    for (Banner& banner : m_banners)
        if (banner.owner == owner) slot = &banner;
    if (!slot)
        for (Banner& banner : m_banners)
            if (!slot && !banner.owner) slot = &banner;
    if (!slot) {
        LogError("ad banner: more than %d banners at once; %.*s is not shown", MAX_BANNERS,
                 static_cast<int>(placement.size()), placement.data());
        return;
    }
    // Compared before the slot is overwritten: repeating the same placement at the same edge is
    // not counted again.
    if (!slot->visible || slot->top != top || slot->placement != placement) ++m_stats.banners;
    slot->owner = owner;
    slot->network.assign(network);
    slot->placement.assign(placement);
    slot->top = top;
    slot->visible = true;
}

void AdPresenter::HideBanner(const void* owner) {
    // Resetting the whole slot also clears its owner, which frees it for another banner.
    for (Banner& banner : m_banners)
        if (banner.owner == owner) banner = Banner{};
}

const AdPresenter::Banner* AdPresenter::VisibleBanner(bool top) const {
    // With two banners at one edge, the one in the lower slot is returned.
    for (const Banner& banner : m_banners)
        if (banner.visible && banner.top == top) return &banner;
    return nullptr;
}

} // namespace platform
