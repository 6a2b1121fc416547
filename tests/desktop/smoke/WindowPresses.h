// What the tests in a real window share: a temporary folder for the session, and a finger pressing where
// the window shows an element of the interface.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <glm/vec2.hpp>

#include "app/desktop/DesktopApp.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

namespace desktop::window {

// A new folder under /tmp named after `tag`; empty when it could not be made.
inline std::string MakeSessionDir(const char* tag) {
    std::string dir = std::string("/tmp/qf-") + tag + "-XXXXXX";
    return mkdtemp(dir.data()) ? dir : std::string();
}

inline void Tap(DesktopApp& app, glm::vec2 pixels) {
    app.OnPointerDown(pixels);
    app.OnPointerUp(pixels);
}

// The window pixel at the centre of `node`'s rect as last drawn.
inline glm::vec2 CentreOf(platform::UiCanvas& canvas, platform::Node& node) {
    const platform::CanvasRect r = node.GetComponent<platform::RectTransform>()->lastFrame().world();
    return canvas.CanvasToScreen(0.5f * (r.min + r.max));
}

// The centre of the element named `name` below `root`; a test failure (and the origin) when there is none.
inline glm::vec2 CentreOf(platform::UiCanvas& canvas, platform::Node& root, const char* name) {
    platform::Node* n = root.FindDeep(name);
    EXPECT_NE(n, nullptr) << name;
    return n ? CentreOf(canvas, *n) : glm::vec2(0.0f);
}

} // namespace desktop::window
