// Tells whether a mesh is drawn on screen: follows the renderer's visibility report as it changes.
#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"

namespace platform {
class MeshRenderer;
}

class VisibilityChecker : public platform::Cloneable<VisibilityChecker, platform::Behaviour> {
public:
    VisibilityChecker() = default;
    VisibilityChecker(const VisibilityChecker& other);

    // True once the renderer reports the mesh visible, false once it reports it gone. Owners may set it
    // (a coin clears it when picked, so it waits for its next first draw).
    bool isVisible = false;
    // The renderer watched; the one on this node when left empty.
    platform::MeshRenderer* renderer = nullptr;

    void OnCloned(const platform::CloneMap& map) override;
    void OnEnable() override;
    void Update() override;

private:
    // Reports only count when they change, the way "became visible" and "became invisible" arrive.
    bool m_lastReport = false;
    // The renderer's flag is one frame stale right after activation; ignore it until a frame has been drawn.
    std::uint64_t m_enabledFrame = 0;
};
