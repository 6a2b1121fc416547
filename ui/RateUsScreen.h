// The rate-us prompt, offered every few runs while the device is online and never again after rate-now.
#pragma once

#include <string>

#include "ui/UiStubs.h"

class RateUsScreen : public platform::Cloneable<RateUsScreen, ScreenPanel> {
public:
    static constexpr const char* RATED_KEY = "rateus";
    // The remote period in runs (at least 1).
    int gameSessionCount = 3;

    // Shows the prompt when its conditions hold.
    void showRateUsScreen();
    void OnRateNowPressed();
    void OnLaterPressed();
    int showRequests() const { return m_showRequests; }

private:
    int m_showRequests = 0;
};
