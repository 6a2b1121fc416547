// How the reference canvas (720 x 1280 portrait) maps onto a window: one scale that fits the whole
// reference inside the safe area, so nothing of a 9:16 layout is ever cut off.
//
// Expand: the canvas grows along the longer side (a 9:21 phone gets a taller canvas, a wide desktop
// window a wider one); anchored elements follow the screen's edges and stretched ones fill it.
// Letterbox: the canvas stays the reference size, centred, and drawing is clipped to it.
#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/CanvasRect.h"

namespace platform {

enum class UiScaleMode { Expand, Letterbox };

struct UiScaling {
    // Screen pixels per canvas unit.
    float scale = 1.0f;
    // The whole screen in canvas units (the draw list's size).
    glm::vec2 screenSize{720.0f, 1280.0f};
    // The canvas's own rect, canvas units from the screen's bottom left.
    CanvasRect root{{0.0f, 0.0f}, {720.0f, 1280.0f}};
    bool clip = false;
    bool valid = true;

    // `safeArea` in screen pixels from the bottom left; an empty one means the whole screen.
    static UiScaling Compute(glm::vec2 screenPixels, CanvasRect safeArea, glm::vec2 reference,
                             UiScaleMode mode);
};

} // namespace platform
