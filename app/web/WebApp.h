// The browser session: the canvas and its WebGL2 context, the game scene, and the frame the page's
// animation loop calls. main makes one and hands its frame to emscripten_set_main_loop.
#pragma once

#include <memory>
#include <string>

#include <emscripten/html5.h>

#include "app/web/FrameWorkHistogram.h"
#include "app/web/WebCanvas.h"
#include "app/web/WebInput.h"
#include "app/web/WebServices.h"

namespace platform {
class GlesRenderBackend;
class Renderer;
class TextSystem;
class WebRequestFetch;
} // namespace platform
namespace scene {
class GameInterface;
class GameScene;
} // namespace scene

namespace web {

constexpr const char* CANVAS = "#canvas";

class WebApp : public WebInputListener {
public:
    WebApp();
    ~WebApp() override;
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Context, renderer and game. False, with the page told why, when the browser cannot run the game.
    bool Start();
    void RunFrame();

    scene::GameScene* game() { return m_game.get(); }
    scene::GameInterface* interface() { return m_interface.get(); }
    const CanvasLayout& layout() const { return m_layout; }
    // Milliseconds from the page's navigation to the end of the first frame drawn (0 until then).
    double firstFrameMs() const { return m_firstFrameMs; }
    long long frames() const { return m_frames; }
    // The main thread's milliseconds per frame (step and draw calls), smoothed over about 30 frames.
    double frameWorkMs() const { return m_frameWorkMs; }
    // Every frame's work since the last reset, for the median over a whole run.
    FrameWorkHistogram& frameWork() { return m_frameWork; }
    bool hidden() const { return m_hidden; }
    const std::string& language() const { return m_language; }

    // WebInputListener
    void OnPointerDown(glm::vec2 position) override;
    void OnPointerMove(glm::vec2 position) override;
    void OnPointerUp(glm::vec2 position) override;
    void OnKey(platform::Key key, bool down) override;
    void OnUserGesture() override;

    // From the html5 callbacks.
    void Relayout();
    void VisibilityChanged(bool hidden);
    void ContextLost();

private:
    bool MakeContext();
    void MakeGame();
    void MakeInterface();

    WebServices m_services;
    WebInput m_input;
    CanvasLayout m_layout;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context = 0;
    std::unique_ptr<platform::GlesRenderBackend> m_renderBackend;
    std::unique_ptr<platform::Renderer> m_renderer;
    std::unique_ptr<platform::WebRequestFetch> m_web;
    std::unique_ptr<scene::GameScene> m_game;
    // Gone after the game (the canvas draws through them), before the renderer.
    std::unique_ptr<platform::TextSystem> m_text;
    std::unique_ptr<scene::GameInterface> m_interface;
    std::string m_language;
    double m_lastMs = 0.0;
    double m_firstFrameMs = 0.0;
    double m_frameWorkMs = 0.0;
    FrameWorkHistogram m_frameWork;
    long long m_frames = 0;
    bool m_hidden = false;
    bool m_audioUnlocked = false;
    bool m_usedOnce = false;
};

// The session the exported functions read; null before main made it.
WebApp* CurrentApp();
void SetCurrentApp(WebApp* app);

} // namespace web
