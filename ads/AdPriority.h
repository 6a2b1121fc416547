// One network's rank in a priority list; a smaller number is tried first.
#pragma once

#include <string>

struct AdPriority {
    // The network, matched without regard to case ("Admob", "ADMOB", "admob").
    std::string name;
    int priority = 0;

    template <class V> void VisitFields(V& v) {
        v("name", name);
        v("priority", priority);
    }
    bool operator==(const AdPriority&) const = default;
};
