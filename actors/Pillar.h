// Marks a pillar built into a template and caches its node.
#pragma once

#include "platform/scene/Component.h"

namespace platform {
class Node;
}

class Pillar : public platform::Cloneable<Pillar, platform::Component> {
public:
    Pillar() = default;
    // A copy caches its own node on first use, never the template's.
    Pillar(const Pillar& other) : Cloneable(other) {}

    platform::Node* transform() {
        if (!_t) _t = nodePtr();
        return _t;
    }

private:
    platform::Node* _t = nullptr;
};
