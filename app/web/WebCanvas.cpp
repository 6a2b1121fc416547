// Canvas layout: the whole viewport, device pixel ratio, CSS size set on the element.
#include "app/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace web {
glm::vec2 CanvasLayout::ToScreen(double cssX, double cssY) const {
    if (cssWidth <= 0.0 || cssHeight <= 0.0) return glm::vec2(0.0f);
    const double x = cssX * static_cast<double>(pixelWidth) / cssWidth;
    const double y = static_cast<double>(pixelHeight) - cssY * static_cast<double>(pixelHeight) / cssHeight;
    return glm::vec2(static_cast<float>(x), static_cast<float>(y));
}

CanvasLayout LayoutFor(double viewWidth, double viewHeight, double devicePixelRatio) {
    CanvasLayout l;
    // The interface has a landscape arrangement of its own, so a phone on its side uses all of its width.
    l.cssHeight = std::max(1.0, viewHeight);
    l.cssWidth = std::max(1.0, viewWidth);
    l.pixelRatio = std::clamp(devicePixelRatio > 0.0 ? devicePixelRatio : 1.0, 1.0, MAX_PIXEL_RATIO);
    l.pixelWidth = static_cast<int>(std::lround(l.cssWidth * l.pixelRatio));
    l.pixelHeight = static_cast<int>(std::lround(l.cssHeight * l.pixelRatio));
    return l;
}

CanvasLayout ApplyCanvasLayout(const char* canvasSelector) {
    const double viewWidth = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double viewHeight = EM_ASM_DOUBLE({ return window.innerHeight; });
    const CanvasLayout l = LayoutFor(viewWidth, viewHeight, emscripten_get_device_pixel_ratio());
    emscripten_set_element_css_size(canvasSelector, l.cssWidth, l.cssHeight);
    emscripten_set_canvas_element_size(canvasSelector, l.pixelWidth, l.pixelHeight);
    return l;
}

} // namespace web
