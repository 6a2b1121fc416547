// The desktop session: the window, the game scene, the autopilot when asked for, and the frame loop that
// ties them together. main and the render benchmark drive it.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/BackgroundState.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/DesktopServices.h"
#include "app/desktop/GlfwWindow.h"
#include "app/desktop/ScreenshotSchedule.h"
#include "app/support/ScratchDataDir.h"
#include "platform/input/Input.h"
#include "platform/time/Dispatcher.h"
#include "scene/GameInterface.h"

namespace hostsupport {
class ScreenButtons;
}
namespace platform {
class GlesRenderBackend;
class Renderer;
class TextSystem;
class WebRequestCurl;
} // namespace platform
namespace scene {
class AdOverlay;
class GameScene;
} // namespace scene
class Autopilot;

namespace desktop {

// Exit codes of the host.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NO_DISPLAY = 3;

class DesktopApp : public WindowListener {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // `launched`: when the process began, for the start-up figure.
    DesktopApp(DesktopOptions options, TimePoint launched);
    ~DesktopApp() override;
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Window, context, data folder, game. EXIT_OK, or the exit code after one clear line.
    int Start();
    // One frame: events, the step, capture, present. False once the session is over.
    bool RunFrame();
    // Frames until the window closes or --exit-after is reached.
    int Run();

    // Milliseconds from launch to the first presented frame (0 until then).
    double startupMs() const { return m_startupMs; }
    scene::GameScene& game() { return *m_game; }
    GlfwWindow& window() { return m_window; }
    const DesktopOptions& options() const { return m_options; }
    // Draw calls of the last frame, and whether the window shows the world (a renderer) or only the sky.
    int drawCalls() const;
    // Samples per pixel the renderer really draws with.
    int renderSamples() const;
    bool drawsWorld() const;
    // The language asked for: --lang, else the locale of the environment (LC_ALL, LC_MESSAGES, LANG).
    const std::string& language() const { return m_language; }
    // Null with --no-ads.
    scene::AdOverlay* adOverlay();

    // WindowListener
    void OnPointerDown(glm::vec2 position) override;
    void OnPointerMove(glm::vec2 position) override;
    void OnPointerUp(glm::vec2 position) override;
    void OnKey(int key, bool down) override;
    void OnIconified(bool iconified) override;
    void OnFocused(bool focused) override;
    void OnFramebufferResized(int width, int height) override;

private:
    bool PrepareDataDir();
    void MakeRenderer();
    void MakeGame();
    // Tells the game, then the ad policy; on the way back the ad policy also counts a return of the app.
    void BackgroundChanged(bool changed);
    // The interface: drawn by the renderer, written with the Noto faces, its atlas baked for the language.
    void SetUpInterface();
    // A press that lands on an element of the interface goes to the interface alone, with the rest of it;
    // any other press goes to the run.
    // The ad card and banners see every press first.
    void RoutePointer(platform::InputEvent::Type type, glm::vec2 position);
    void BeginAutopilotRun();
    void DrawFrame(float step);
    float NextStep();

    DesktopOptions m_options;
    TimePoint m_launched;
    // A scripted run's own data folder, made when no --data is given; gone after everything else.
    std::unique_ptr<hostsupport::ScratchDataDir> m_scratch;
    std::string m_language;
    std::string m_outDir;
    DesktopServices m_services;
    // The web requests' answers (remote ad settings, review settings) arrive here, drained on this thread
    // before each frame; both outlive the game that asks.
    platform::Dispatcher m_webAnswers;
    std::unique_ptr<platform::WebRequestCurl> m_web;
    GlfwWindow m_window;
    bool m_glfwStarted = false;
    // The renderer outlives the game (whose textures it holds); both go before the window's context.
    std::unique_ptr<platform::GlesRenderBackend> m_renderBackend;
    std::unique_ptr<platform::Renderer> m_renderer;
    std::unique_ptr<scene::GameScene> m_game;
    // Made with the game, gone after it (the canvas draws through them) and before the renderer.
    std::unique_ptr<platform::TextSystem> m_text;
    std::unique_ptr<scene::GameInterface> m_interface;
    // The atlas baked on the start-up thread, for the window size asked for.
    std::optional<scene::GameInterface::TextBake> m_prebaked;
    std::unique_ptr<Autopilot> m_autopilot;
    std::unique_ptr<hostsupport::ScreenButtons> m_buttons;
    BackgroundState m_background;
    // Kept from the window's iconify events: asking the window each frame is a round trip to the X server.
    bool m_iconified = false;
    ScreenshotSchedule m_schedule;
    double m_lastTime = 0.0;
    double m_startupMs = 0.0;
    bool m_firstFramePresented = false;
    bool m_autopilotStarted = false;
    bool m_done = false;
};

} // namespace desktop
