// The outside world of the headless host: nothing leaves the machine; links are only logged. The game's own
// stand-ins do the rest, as in the window: the local game services (sign-in, achievements, leaderboards in
// the store) and the platform's dialog drawn in the game, which the demo's player closes.
#pragma once

#include "platform/services/PlatformServices.h"
#include "platform/services/fake/FakeHaptics.h"
#include "platform/services/fake/FakeReachability.h"
#include "platform/services/fake/FakeSystemBrowser.h"

namespace headless {

struct HeadlessServices {
    platform::FakeSystemBrowser browser;
    platform::FakeReachability reachability;
    platform::FakeHaptics haptics;

    platform::PlatformServices Bundle() {
        platform::PlatformServices s;
        s.browser = &browser;
        s.reachability = &reachability;
        s.haptics = &haptics;
        return s;
    }
};

} // namespace headless
