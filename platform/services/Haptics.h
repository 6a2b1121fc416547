// Haptic ticks for presses, taps and deaths; devices without a vibrator keep these empty.
#pragma once

namespace platform {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Light() {}
    virtual void Medium() {}
    virtual void Heavy() {}
};

} // namespace platform
