// Shows what the sandbox ad SDKs "play": one full-screen ad card at a time (network, placement, a
// countdown, a close button) and banner strips at the top or bottom. Main thread only; the host advances
// it in real time, draws it through AdCardView and gives it every tap first.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/UiDrawList.h"

namespace platform {

class AdPresenter {
public:
    // Canvas units, origin top left, y down (the UI draw list's space).
    static constexpr float CANVAS_WIDTH = 720.0f;
    static constexpr float CANVAS_HEIGHT = 1280.0f;
    static constexpr float BANNER_HEIGHT = 100.0f;
    static constexpr int MAX_BANNERS = 8;

    // Runs once when the card goes: whether the ad was watched to its end.
    using Done = std::function<void(bool watchedToEnd)>;

    struct Card {
        std::string network;
        std::string placement;
        bool rewarded = false;
        // Without it the close button appears only once the ad has run to its end.
        bool closableEarly = true;
        float seconds = 0.0f;
        float remaining = 0.0f;
        Done done;
    };

    struct Banner {
        const void* owner = nullptr;
        std::string network;
        std::string placement;
        bool top = false;
        bool visible = false;
    };

    // What has really been shown since start-up.
    struct Stats {
        int interstitials = 0;
        int rewarded = 0;
        int rewardedWatched = 0;
        int closedEarly = 0;
        int banners = 0;
    };

    // Starts a card; false (and `done` is dropped) while another card shows.
    bool PlayFullScreen(std::string_view network, std::string_view placement, bool rewarded, float seconds,
                        bool closableEarly, Done done);
    // Real seconds; a card counts down, and with autoClose set it closes by itself at its end.
    void Advance(float realSeconds);
    // The close button; false when there is no card or it cannot be closed yet.
    bool Close();
    // A tap at a canvas point: true when the ad layer took it (any tap while a card shows, taps on a
    // banner strip). A press on the close button closes the card.
    bool HandlePointer(float x, float y, bool pressed);

    // A banner strip of `owner` (one per SDK banner object); showing it again moves it.
    void ShowBanner(const void* owner, std::string_view network, std::string_view placement, bool top);
    void HideBanner(const void* owner);
    void RemoveBanner(const void* owner) { HideBanner(owner); }

    bool showing() const { return m_showing; }
    const Card& card() const { return m_card; }
    bool canClose() const { return m_showing && (m_card.closableEarly || m_card.remaining <= 0.0f); }
    const std::array<Banner, MAX_BANNERS>& banners() const { return m_banners; }
    // The visible banner at the top (or bottom), or null.
    const Banner* VisibleBanner(bool top) const;
    const Stats& stats() const { return m_stats; }

    // Headless runs: close each card as soon as it has run to its end.
    bool autoClose = false;

    // Where the card's parts sit.
    static UiRect CloseButtonRect() { return {CANVAS_WIDTH - 140.0f, 40.0f, 100.0f, 100.0f}; }
    static UiRect BannerRect(bool top) {
        return {0.0f, top ? 0.0f : CANVAS_HEIGHT - BANNER_HEIGHT, CANVAS_WIDTH, BANNER_HEIGHT};
    }
    // The size the host draws at (its UI draw list's, in canvas units): banners span its width and sit at
    // its top or bottom edge, so a tap is tested where the strip is really drawn.
    void SetViewSize(float width, float height);
    UiRect BannerArea(bool top) const {
        return {0.0f, top ? 0.0f : m_viewHeight - BANNER_HEIGHT, m_viewWidth, BANNER_HEIGHT};
    }

private:
    void Finish(bool watched);

    Card m_card;
    bool m_showing = false;
    std::array<Banner, MAX_BANNERS> m_banners{};
    Stats m_stats;
    float m_viewWidth = CANVAS_WIDTH;
    float m_viewHeight = CANVAS_HEIGHT;
};

} // namespace platform
