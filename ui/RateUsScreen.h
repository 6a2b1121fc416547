// The rate-us prompt; for now it counts the requests to show itself. The screens issue adds its conditions.
#pragma once

#include "ui/UiStubs.h"

class RateUsScreen : public platform::Cloneable<RateUsScreen, ScreenPanel> {
public:
    // Shows the prompt when its conditions hold.
    void showRateUsScreen();
    int showRequests() const { return m_showRequests; }

private:
    int m_showRequests = 0;
};
