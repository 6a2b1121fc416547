// The fit-inside scale and the canvas rect for each scale mode.
#include "platform/ui/UiScaling.h"

#include <algorithm>

namespace platform {

UiScaling UiScaling::Compute(glm::vec2 screen, CanvasRect safe, glm::vec2 reference, UiScaleMode mode) {
    UiScaling s;
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
        s.valid = false;
        s.screenSize = reference.x > 0.0f && reference.y > 0.0f ? reference : glm::vec2(720.0f, 1280.0f);
        s.root = {{0.0f, 0.0f}, s.screenSize};
        return s;
    }
    // A safe area that is empty or reaches off the screen is taken as the whole screen.
    if (!(safe.width() > 0.0f && safe.height() > 0.0f) || !safe.Inside({{0.0f, 0.0f}, screen}, 0.5f))
        safe = {{0.0f, 0.0f}, screen};
    s.scale = std::min(safe.width() / reference.x, safe.height() / reference.y);
    s.screenSize = screen / s.scale;
    const CanvasRect area{safe.min / s.scale, safe.max / s.scale};
    if (mode == UiScaleMode::Letterbox) {
        const glm::vec2 min = area.center() - 0.5f * reference;
        s.root = {min, min + reference};
        s.clip = true;
    } else {
        s.root = area;
    }
    return s;
}

} // namespace platform
