// What the tests in a real window share: the session (quiet logs, no sound device, a temporary folder, the
// app), and a finger pressing where the window shows an element of the interface.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/desktop/DesktopApp.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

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

// The fixture of a window test: BeginSession in SetUp, then Open with the options the test needs.
template <class Base = ::testing::Test> class Session : public Base {
protected:
    void BeginSession(const char* tag) {
        platform::SetLogQuiet(true);
        setenv("ALSOFT_DRIVERS", "null", 1);
        m_dir = MakeSessionDir(tag);
        ASSERT_FALSE(m_dir.empty());
    }
    void Open(const DesktopOptions& options) {
        m_app = std::make_unique<DesktopApp>(options, std::chrono::steady_clock::now());
        ASSERT_EQ(m_app->Start(), EXIT_OK);
    }
    void TearDown() override {
        m_app.reset();
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
        platform::SetLogQuiet(false);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(m_app->RunFrame());
    }
    void Tap(glm::vec2 p) { window::Tap(*m_app, p); }
    platform::Engine& engine() { return m_app->game().engine(); }
    UIManager& ui() { return *m_app->game().hub().ui; }
    platform::UiCanvas& canvas() { return *m_app->game().hub().screens.canvas; }

    std::unique_ptr<DesktopApp> m_app;
    std::string m_dir;
};

} // namespace desktop::window
