// Presses the screens' buttons the way a player would between runs: declines or pays for the continue,
// retries after a game over, goes on after a level, and taps to play.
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
    explicit ScreenButtons(bool payForContinues) : m_payForContinues(payForContinues) {}
    // Once before each frame; says what it pressed.
    ScreenEvents Press(UIManager& ui);

private:
    bool m_payForContinues;
    bool m_offerShown = false;
};

} // namespace headless
