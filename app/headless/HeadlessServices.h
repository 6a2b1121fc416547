// The outside world of the headless host: nothing leaves the machine; links and dialogs are only logged.
#pragma once

#include "platform/services/PlatformServices.h"
#include "platform/services/fake/FakeGameServices.h"
#include "platform/services/fake/FakeHaptics.h"
#include "platform/services/fake/FakeNativeDialog.h"
#include "platform/services/fake/FakeReachability.h"
#include "platform/services/fake/FakeSystemBrowser.h"

namespace headless {

struct HeadlessServices {
    platform::FakeSystemBrowser browser;
    platform::FakeNativeDialog dialog;
    platform::FakeReachability reachability;
    platform::FakeGameServices gameServices;
    platform::FakeHaptics haptics;

    platform::PlatformServices Bundle() {
        return {&browser, &dialog, &reachability, &gameServices, &haptics};
    }
};

} // namespace headless
