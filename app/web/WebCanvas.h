// The canvas in the page: its size in CSS pixels, the backing store in device pixels, and the mapping of
// page positions into the engine's screen pixels (origin bottom left, y up).
#pragma once

#include <glm/vec2.hpp>

namespace web {

// Device pixels per CSS pixel are honoured up to this; beyond it a phone's fill rate goes to pixels no one
// can tell apart.
constexpr double MAX_PIXEL_RATIO = 2.0;

struct CanvasLayout {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    double pixelRatio = 1.0;

    // A position in CSS pixels from the canvas's top left into screen pixels from its bottom left.
    glm::vec2 ToScreen(double cssX, double cssY) const;
    bool operator==(const CanvasLayout&) const = default;
};

// The layout for a viewport of `viewWidth` x `viewHeight` CSS pixels at `devicePixelRatio`: the full
// viewport, upright or on its side (the interface turns with it).
CanvasLayout LayoutFor(double viewWidth, double viewHeight, double devicePixelRatio);

// Reads the window and sizes the canvas element to it. The layout in force.
CanvasLayout ApplyCanvasLayout(const char* canvasSelector);

} // namespace web
