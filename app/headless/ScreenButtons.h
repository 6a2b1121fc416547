// Presses the screens' buttons the way a player would between runs: declines or pays for the continue,
// retries after a game over, goes on after a level, closes a dialog, and taps to play.
#pragma once

class UIManager;

namespace headless {

struct ScreenEvents {
    bool offerSeen = false;
    bool continued = false;
    bool levelCompleted = false;
    bool runStarted = false;
};

class ScreenButtons {
public:
    // `dwellSeconds`: how long (real time) a screen stays in view before its button is pressed, so a
    // watcher (or a screenshot) sees it; 0 presses at once.
    explicit ScreenButtons(bool payForContinues, float dwellSeconds = 0.0f)
        : m_payForContinues(payForContinues), m_dwell(dwellSeconds) {}
    // Once before each frame; says what it pressed.
    ScreenEvents Press(UIManager& ui);

private:
    // True once the screen `shown` has been in view for the dwell time.
    bool Due(bool shown, double& since, double now) const;

    bool m_payForContinues;
    float m_dwell;
    bool m_offerShown = false;
    double m_offerSince = -1.0;
    double m_levelSince = -1.0;
    double m_overSince = -1.0;
    double m_tapSince = -1.0;
    double m_dialogSince = -1.0;
};

} // namespace headless
