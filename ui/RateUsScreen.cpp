// Rate-us requests.
#include "ui/RateUsScreen.h"

#include "services/CallLog.h"

void RateUsScreen::showRateUsScreen() {
    ++m_showRequests;
    CallLog::Record("RateUsScreen.showRateUsScreen");
}
