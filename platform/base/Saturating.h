// Integer steps that stop at the int range instead of overflowing: counters kept in saved records may
// come back at any value, INT_MAX included.
#pragma once

#include <climits>

namespace platform {

constexpr int SaturatingAdd(int value, int step) {
    if (step > 0 && value > INT_MAX - step) return INT_MAX;
    if (step < 0 && value < INT_MIN - step) return INT_MIN;
    return value + step;
}

// ++counter that stays at INT_MAX; returns the new value.
constexpr int SaturatingIncrement(int& counter) {
    counter = SaturatingAdd(counter, 1);
    return counter;
}

} // namespace platform
