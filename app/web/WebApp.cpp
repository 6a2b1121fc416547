// The browser session: start-up (canvas, WebGL2, game), the frame, input routing and the page's life cycle.
#include "app/web/WebApp.h"

#include <emscripten/emscripten.h>

#include "app/web/AppLifecycle.h"
#include "app/web/WebFonts.h"
#include "game/Game.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlesRenderBackend.h"
#include "platform/services/web/WebRequestFetch.h"
#include "platform/storage/web/LocalStorageBackend.h"
#include "platform/ui/OpenTypeTextShaper.h"
#include "platform/ui/TextSystem.h"
#include "scene/GameInterface.h"
#include "scene/GameScene.h"
#include "services/Local.h"

namespace web {
namespace {

WebApp* g_app = nullptr;

// A real step is never taken as more than this, whatever the pause was (the clock cuts it again).
constexpr double LONGEST_STEP_MS = 250.0;
constexpr double FIRST_STEP_MS = 1000.0 / 60.0;

// Tells the page (index.html) what went wrong, in a sentence a player understands.
// clang-format off
EM_JS(void, qf_page_fail, (const char* kind, const char* message), {
    var k = UTF8ToString(kind), m = UTF8ToString(message);
    if (window.quillfenPage && window.quillfenPage.fail) window.quillfenPage.fail(k, m);
    else console.error(k + ": " + m);
});
// clang-format on

// clang-format off
EM_JS(void, qf_page_running, (), {
    if (window.quillfenPage && window.quillfenPage.running) window.quillfenPage.running();
});
// clang-format on

// clang-format off
EM_JS(char*, qf_navigator_language, (), {
    var l = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    var n = lengthBytesUTF8(l) + 1;
    var p = _malloc(n);
    stringToUTF8(l, p, n);
    return p;
});
// clang-format on

// The system's reduced-motion preference, which the calm-motion setting starts from.
// clang-format off
EM_JS(int, qf_prefers_reduced_motion, (), {
    try {
        return (window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// ?lang=ja chooses a language of the game over the browser's, as --lang does on the desktop.
// clang-format off
EM_JS(char*, qf_query_language, (), {
    var l = "";
    try {
        l = new URLSearchParams(window.location.search).get("lang") || "";
    } catch (e) {
    }
    var n = lengthBytesUTF8(l) + 1;
    var p = _malloc(n);
    stringToUTF8(l, p, n);
    return p;
});
// clang-format on

// clang-format off
EM_JS(double, qf_canvas_left, (const char* selector), {
    var c = document.querySelector(UTF8ToString(selector));
    return c ? c.getBoundingClientRect().left : 0;
});
// clang-format on
// clang-format off
EM_JS(double, qf_canvas_top, (const char* selector), {
    var c = document.querySelector(UTF8ToString(selector));
    return c ? c.getBoundingClientRect().top : 0;
});
// clang-format on

// The Web Audio contexts Emscripten's OpenAL made start suspended until the player touches the page.
// clang-format off
EM_JS(int, qf_resume_audio, (), {
    if (typeof AL === "undefined" || !AL.contexts) return 0;
    var resumed = 0;
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state !== "running") {
            c.audioCtx.resume();
            ++resumed;
        }
    }
    return resumed;
});
// clang-format on

// clang-format off
EM_JS(void, qf_suspend_audio, (int suspend), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (!c || !c.audioCtx) continue;
        if (suspend) c.audioCtx.suspend();
        else c.audioCtx.resume();
    }
});
// clang-format on

std::string TakeString(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebApp*>(user)->Relayout();
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* user) {
    static_cast<WebApp*>(user)->Relayout();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebApp*>(user)->VisibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void* user) {
    static_cast<WebApp*>(user)->ContextLost();
    return EM_TRUE;
}

} // namespace

WebApp* CurrentApp() {
    return g_app;
}
void SetCurrentApp(WebApp* app) {
    g_app = app;
}

WebApp::WebApp() = default;

WebApp::~WebApp() {
    m_input.Detach();
    m_game.reset();
    m_interface.reset();
    m_text.reset();
    m_renderer.reset();
    m_renderBackend.reset();
    if (m_context) emscripten_webgl_destroy_context(m_context);
}

bool WebApp::Start() {
    m_layout = ApplyCanvasLayout(CANVAS);
    if (!MakeContext()) return false;
    CheckWebFonts();
    MakeGame();
    m_input.Attach(CANVAS, this);
    Relayout();
    MakeInterface();
    m_services.app.Attach();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(this, EM_FALSE, OnOrientation);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(CANVAS, this, EM_FALSE, OnContextLost);
    m_hidden = emscripten_get_visibility_status(nullptr) == EMSCRIPTEN_RESULT_SUCCESS &&
               EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
    platform::Log("web: canvas %.0fx%.0f CSS px at %.2f device px each (%dx%d); language %s",
                  m_layout.cssWidth, m_layout.cssHeight, m_layout.pixelRatio, m_layout.pixelWidth,
                  m_layout.pixelHeight, m_language.c_str());
    m_lastMs = emscripten_get_now();
    qf_page_running();
    return true;
}

bool WebApp::MakeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer draws into its own frame (multisampled where it can) and copies it to the canvas.
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // A software renderer is still a renderer: the game runs, if slower.
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    m_context = emscripten_webgl_create_context(CANVAS, &attributes);
    if (m_context <= 0) {
        m_context = 0;
        platform::LogError("web: this browser offers no WebGL2 context");
        qf_page_fail("webgl2",
                     "This browser cannot show the game: it needs WebGL 2, which is switched off or "
                     "not supported here. Try an up-to-date Chrome, Firefox, Edge or Safari.");
        return false;
    }
    emscripten_webgl_make_context_current(m_context);
    platform::GlesOptions gl;
    // Past two device pixels per CSS pixel the edges are fine without multisampling, and the fill rate is
    // better spent on frames.
    gl.msaaSamples = m_layout.pixelRatio >= 2.0 ? 0 : 4;
    m_renderBackend =
        std::make_unique<platform::GlesRenderBackend>(m_layout.pixelWidth, m_layout.pixelHeight, gl);
    if (!m_renderBackend->ready())
        platform::LogError("web: the WebGL2 renderer could not set itself up; the canvas stays empty");
    m_renderer = std::make_unique<platform::Renderer>(*m_renderBackend);
    return true;
}

void WebApp::MakeGame() {
    EM_ASM({
        try {
            FS.mkdir("/data");
        } catch (e) {
        }
    });
    // The whole log in the page's memory, bounded as on the desktop; the console shows warnings and errors.
    platform::OpenLogFile("/data/quillfen.log");
    const std::string browserLanguage = TakeString(qf_navigator_language());
    const std::string asked = TakeString(qf_query_language());
    Local::SetSystemLocale(browserLanguage);
    // An unknown code says so itself, in one line, and the game plays in English.
    if (!asked.empty()) Local::SetLanguageOverride(asked);
    m_language = asked.empty() ? browserLanguage : asked;
    if (m_language.empty()) m_language = "browser default";

    scene::GameSceneOptions o;
    o.assetsDir = "/assets";
    // The in-memory folder the game writes its screenshot and attribution log to; the saved progress
    // lives in localStorage.
    o.dataDir = "/data";
    o.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull;
    o.services = m_services.Bundle();
    o.storeBackend = [] { return std::make_unique<platform::LocalStorageBackend>(); };
    o.audioBackend = [] { return std::make_unique<platform::OpenAlBackend>(); };
    o.systemPrefersReducedMotion = qf_prefers_reduced_motion() != 0;
    if (o.systemPrefersReducedMotion) platform::Log("web: the browser prefers reduced motion");
    // The sandbox networks, their ad card and banners, as on the desktop.
    o.ads = true;
    m_game = std::make_unique<scene::GameScene>(o);
    m_game->engine().dispatcher().SetMainThread();
    m_game->engine().SetRenderStage(m_renderer.get());
    m_web = std::make_unique<platform::WebRequestFetch>(m_game->engine().dispatcher());
    ConnectWebRequest(*m_web);
}

void WebApp::MakeInterface() {
    // The faces cut to the translation table; the shaper places Thai vowels and tone marks from the
    // faces' own mark anchors, as the desktop's HarfBuzz does.
    m_text = std::make_unique<platform::TextSystem>(std::make_unique<platform::OpenTypeTextShaper>());
    if (!m_text->LoadFonts(WebFontSources()))
        platform::LogError("web: no font could be loaded from the page's data; the interface shows no text");
    m_interface = std::make_unique<scene::GameInterface>(*m_game, *m_renderer, *m_text);
    m_interface->Attach();
}

void WebApp::Relayout() {
    const CanvasLayout before = m_layout;
    m_layout = ApplyCanvasLayout(CANVAS);
    m_input.SetLayout(m_layout, qf_canvas_left(CANVAS), qf_canvas_top(CANVAS));
    if (!m_game) return;
    platform::Screen& screen = m_game->engine().screen();
    screen.width = m_layout.pixelWidth;
    screen.height = m_layout.pixelHeight;
    // Browsers count 96 CSS pixels to the inch.
    screen.dpi = static_cast<float>(96.0 * m_layout.pixelRatio);
    if (m_renderer) m_renderer->Resize(m_layout.pixelWidth, m_layout.pixelHeight);
    if (m_interface) m_interface->ScreenResized();
    if (!(before == m_layout))
        platform::Log("web: canvas now %.0fx%.0f CSS px (%dx%d)", m_layout.cssWidth, m_layout.cssHeight,
                      m_layout.pixelWidth, m_layout.pixelHeight);
}

void WebApp::RunFrame() {
    if (!m_game) return;
    const double now = emscripten_get_now();
    double stepMs = m_frames == 0 ? FIRST_STEP_MS : now - m_lastMs;
    m_lastMs = now;
    if (!(stepMs > 0.0)) stepMs = FIRST_STEP_MS;
    if (stepMs > LONGEST_STEP_MS) stepMs = LONGEST_STEP_MS;
    // A canvas that changed scale gets its text baked again, but never while a run is moving.
    if (m_interface) m_interface->BeforeStep();
    m_game->Step(static_cast<float>(stepMs / 1000.0));
    m_renderer->EndFrame();
    ++m_frames;
    const double end = emscripten_get_now();
    if (m_firstFrameMs == 0.0) m_firstFrameMs = end;
    const double work = end - now;
    m_frameWorkMs = m_frames == 1 ? work : m_frameWorkMs + (work - m_frameWorkMs) / 30.0;
    m_frameWork.Add(work);
}

// ---------------------------------------------------------------- input

void WebApp::OnPointerDown(glm::vec2 position) {
    if (m_interface) m_interface->RoutePointer(platform::InputEvent::Type::PointerDown, position);
}

void WebApp::OnPointerMove(glm::vec2 position) {
    if (m_interface) m_interface->RoutePointer(platform::InputEvent::Type::PointerMove, position);
}

void WebApp::OnPointerUp(glm::vec2 position) {
    if (m_interface) m_interface->RoutePointer(platform::InputEvent::Type::PointerUp, position);
}

void WebApp::OnKey(platform::Key key, bool down) {
    if (!m_game) return;
    platform::Input& input = m_game->engine().input();
    if (down)
        input.KeyDown(key);
    else
        input.KeyUp(key);
    if (!down || key != platform::Key::Space) return;
    // The space bar is a finger tapping the middle of the screen.
    const glm::vec2 middle(0.5f * static_cast<float>(m_layout.pixelWidth),
                           0.5f * static_cast<float>(m_layout.pixelHeight));
    OnPointerDown(middle);
    OnPointerUp(middle);
}

void WebApp::OnUserGesture() {
    // The player used the page: it is shown and has the focus, and from now on leaving it counts.
    if (!m_hidden) m_usedOnce = true;
    if (m_audioUnlocked) return;
    if (qf_resume_audio() > 0) platform::Log("web: sound starts with the first touch");
    m_audioUnlocked = true;
}

// ---------------------------------------------------------------- page life cycle

void WebApp::VisibilityChanged(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    platform::Log("web: the page goes to the %s", hidden ? "background" : "foreground");
    if (m_audioUnlocked) qf_suspend_audio(hidden ? 1 : 0);
    // The frame after a hidden stretch is one ordinary step, not the whole absence.
    m_lastMs = emscripten_get_now();
    // A page opened behind another tab and shown later has not come back: the game hears of leaving and
    // returning only once the player has used the page.
    if (m_game && m_usedOnce) m_game->OnAppBackground(hidden);
}

void WebApp::ContextLost() {
    platform::LogError("web: the WebGL2 context was lost");
    qf_page_fail("context", "The browser took the graphics away from the game. Reload the page to play on; "
                            "your progress is saved.");
}

} // namespace web
