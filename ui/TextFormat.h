// Number texts the screens show: zero-padded integers and floats in their shortest form.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// At least `digits` digits: Padded(7, 2) is "07", Padded(123, 2) is "123".
inline std::string Padded(int value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    return text;
}

// The shortest text that reads back as the same float: 12 -> "12", 12.5 -> "12.5".
inline std::string Shortest(float value) {
    char text[48];
    // Whole values directly: "%g" would write 100 as "1e+02" at low precision.
    if (value > -1e15f && value < 1e15f && value == static_cast<float>(static_cast<long long>(value))) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        return text;
    }
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}
