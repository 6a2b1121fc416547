// Haptics for tests: counts the ticks of each strength.
#pragma once

#include "platform/services/Haptics.h"

namespace platform {

class FakeHaptics : public Haptics {
public:
    int light = 0;
    int medium = 0;
    int heavy = 0;
    void Light() override { ++light; }
    void Medium() override { ++medium; }
    void Heavy() override { ++heavy; }
};

} // namespace platform
