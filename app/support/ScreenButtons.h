// Presses the screens' buttons the way a player would between runs: declines the continue, pays for it or
// watches its video, retries after a game over, goes on after a level, closes a dialog, and taps to play.
// While an ad card shows, nothing under it is pressed: the player looks at the ad and closes it.
#pragma once

class UIManager;

namespace platform {
class AdPresenter;
}

namespace hostsupport {

struct ScreenEvents {
    bool offerSeen = false;
    bool continued = false;
    // The continue video was asked for (it may not have played).
    bool videoAsked = false;
    bool levelCompleted = false;
    bool runStarted = false;
};

class ScreenButtons {
public:
    // What the player does with a continue offer: let it go, pay the coins, watch the video to its end, or
    // start the video and close it as soon as it lets them.
    enum class Continue { Decline, Coins, Video, SkipAd };

    // `dwellSeconds`: how long (real time) a screen stays in view before its button is pressed, so a
    // watcher (or a screenshot) sees it; 0 presses at once. `ads`: the ad card the player waits for.
    explicit ScreenButtons(bool payForContinues, float dwellSeconds = 0.0f)
        : ScreenButtons(payForContinues ? Continue::Coins : Continue::Decline, dwellSeconds, nullptr) {}
    ScreenButtons(Continue onOffer, float dwellSeconds, platform::AdPresenter* ads)
        : m_onOffer(onOffer), m_dwell(dwellSeconds), m_ads(ads) {}
    // "none", "coins", "video" or "skip-ad"; false for anything else.
    static bool ParseContinue(const char* text, Continue& out);
    // Once before each frame; says what it pressed.
    ScreenEvents Press(UIManager& ui);

private:
    // True once the screen `shown` has been in view for the dwell time.
    bool Due(bool shown, double& since, double now) const;

    // An ad card is up: closed at its end, or as early as it allows when skipping.
    void WatchAd(double now);

    Continue m_onOffer;
    float m_dwell;
    platform::AdPresenter* m_ads;
    double m_adSince = -1.0;
    bool m_offerShown = false;
    bool m_videoAsked = false;
    double m_offerSince = -1.0;
    double m_levelSince = -1.0;
    double m_overSince = -1.0;
    double m_tapSince = -1.0;
    double m_dialogSince = -1.0;
};

} // namespace hostsupport
