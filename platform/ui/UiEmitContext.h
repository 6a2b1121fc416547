// What a graphic needs to draw itself this frame: the draw list, text, and the canvas-to-screen scale.
#pragma once

#include <cmath>

#include "platform/render/UiDrawList.h"
#include "platform/ui/CanvasRect.h"

namespace platform {

class TextSystem;

struct UiEmitContext {
    UiDrawList* list = nullptr;
    TextSystem* text = nullptr;
    int atlasTexture = 0;
    // Screen pixels per canvas unit.
    float scale = 1.0f;
    // The draw list's height: its y runs down from the top, the canvas's up from the bottom.
    float canvasHeight = 1280.0f;

    UiRect ToDraw(const CanvasRect& r) const {
        return {r.min.x, canvasHeight - r.max.y, r.width(), r.height()};
    }
    // The nearest whole screen pixel, in canvas units: glyphs drawn 1:1 stay sharp.
    float Snap(float v) const { return std::round(v * scale) / scale; }
};

} // namespace platform
