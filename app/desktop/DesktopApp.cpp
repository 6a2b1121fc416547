// The desktop session: start-up in order (display, window, data folder, game), then one frame per loop.
#include "app/desktop/DesktopApp.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "app/desktop/GlDriverPreload.h"
#include "app/support/ScreenButtons.h"
#include "game/Game.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlesRenderBackend.h"
#include "platform/services/WebRequest.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/curl/WebRequestCurl.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/harfbuzz/HarfBuzzTextShaper.h"
#include "run/Autopilot.h"
#include "run/Controller.h"
#include "scene/GameInterface.h"
#include "scene/GameScene.h"
#include "scene/ScreensSetup.h"
#include "services/Local.h"
#include "services/SystemLocale.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/UIManager.h"

namespace desktop {
namespace {

constexpr float SCRIPTED_STEP = 1.0f / 60.0f;
// A real step is never taken as more than this, whatever the pause was (the clock cuts it again).
constexpr float LONGEST_STEP = 0.25f;
// How long an iconified window sleeps between frames it does not draw.
constexpr double ICONIFIED_WAIT = 0.1;
// Real seconds the autopilot looks at a screen before pressing its button.
constexpr float AUTOPILOT_DWELL = 1.5f;
constexpr double AUTOPILOT_MENU_SECONDS = 0.5;

Autopilot::Skill SkillOf(DesktopOptions::Autopilot a) {
    switch (a) {
    case DesktopOptions::Autopilot::Good:
        return Autopilot::Skill::Good;
    case DesktopOptions::Autopilot::Poor:
        return Autopilot::Skill::Poor;
    default:
        break;
    }
    return Autopilot::Skill::Perfect;
}

std::optional<platform::Key> EngineKey(int key) {
    switch (key) {
    case GLFW_KEY_SPACE:
        return platform::Key::Space;
    case GLFW_KEY_ESCAPE:
        return platform::Key::Escape;
    case GLFW_KEY_ENTER:
        return platform::Key::Enter;
    case GLFW_KEY_BACKSPACE:
        return platform::Key::Backspace;
    case GLFW_KEY_LEFT:
        return platform::Key::Left;
    case GLFW_KEY_RIGHT:
        return platform::Key::Right;
    case GLFW_KEY_UP:
        return platform::Key::Up;
    case GLFW_KEY_DOWN:
        return platform::Key::Down;
    case GLFW_KEY_TAB:
        return platform::Key::Tab;
    case GLFW_KEY_F1:
        return platform::Key::F1;
    case GLFW_KEY_F2:
        return platform::Key::F2;
    default:
        break;
    }
    return std::nullopt;
}

// The benchmark times start-up from outside, from exec on: it names a file for the moment of the first
// presented frame (steady clock nanoseconds, the clock it reads too).
void NoteFirstFrame(std::chrono::steady_clock::time_point presented) {
    const char* path = std::getenv("QUILLFEN_FIRST_FRAME_FILE");
    if (!path || !*path) return;
    const long long ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(presented.time_since_epoch()).count();
    std::FILE* f = std::fopen(path, "w");
    const bool written = f && std::fprintf(f, "%lld\n", ns) > 0;
    if (!(f && std::fclose(f) == 0 && written))
        platform::LogWarning("desktop: cannot note the first frame in %s", path);
}

bool MakeFolder(const std::string& dir, const char* what) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        platform::LogError("desktop: cannot use %s folder %s: %s", what, dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

} // namespace

DesktopApp::DesktopApp(DesktopOptions options, TimePoint launched)
    : m_options(std::move(options)), m_launched(launched), m_services(m_options.offline) {
    m_webAnswers.SetMainThread();
    // The remote ad settings' address and the review settings come over the network.
    m_web = std::make_unique<platform::WebRequestCurl>(m_webAnswers);
}

DesktopApp::~DesktopApp() {
    // The game before the renderer that draws it, both before the context; the window before GLFW.
    m_game.reset();
    m_interface.reset();
    m_text.reset();
    m_renderer.reset();
    m_renderBackend.reset();
    m_window.Close();
    if (m_glfwStarted) GlfwWindow::StopGlfw();
    // The log file closes before a scripted run's folder, which holds it, goes.
    platform::CloseLogFile();
    m_scratch.reset();
}

int DesktopApp::Start() {
    m_language = !m_options.lang.empty() ? m_options.lang : SystemLocale::FromEnvironment();
    if (m_language.empty()) m_language = "system default";
    std::string why;
    // The driver loads beside GLFW's start and the game's making, ready for the window's context.
    GlDriverPreload driver(GlDriverPreload::DefaultPath());
    if (!GlfwWindow::StartGlfw(why)) {
        std::fprintf(stderr,
                     "quillfen: no display available (%s); try ./quillfen demo (headless autopilot run), or "
                     "xvfb-run -a -s \"-screen 0 720x1280x24\" ./quillfen play --autopilot perfect "
                     "--screenshot-at 2 --exit-after 3 for screenshots\n",
                     why.c_str());
        return EXIT_NO_DISPLAY;
    }
    m_glfwStarted = true;
    // Before the game: the log file in the data folder tells the whole story of the session.
    if (!PrepareDataDir()) return EXIT_FAILED;
    // The game and its text atlas touch no GL: they are made on a second thread while the window, the
    // context and the renderer's programs are made here, which roughly halves the time to the first frame.
    std::exception_ptr failure;
    std::thread builder([this, &failure] {
        try {
            MakeGame();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    GlfwWindow::Config config;
    config.width = m_options.width;
    config.height = m_options.height;
    // Nobody hears the window until the game is there.
    const bool opened = m_window.Open(config, nullptr, why);
    if (opened) MakeRenderer();
    builder.join();
    if (failure) std::rethrow_exception(failure);
    if (!opened) {
        std::fprintf(stderr, "quillfen: cannot open the game window: %s\n", why.c_str());
        return EXIT_FAILED;
    }
    // From here on the game runs on this thread.
    m_game->engine().dispatcher().SetMainThread();
    m_window.SetListener(this);
    // Once: from here on the window's events keep it.
    m_iconified = glfwGetWindowAttrib(m_window.handle(), GLFW_ICONIFIED) == GLFW_TRUE;
    m_game->engine().SetRenderStage(m_renderer.get());
    OnFramebufferResized(m_window.framebufferWidth(), m_window.framebufferHeight());
    SetUpInterface();
    platform::Log("desktop: %s; window %dx%d, framebuffer %dx%d; language %s; data in %s",
                  m_window.Describe().c_str(), m_options.width, m_options.height, m_window.framebufferWidth(),
                  m_window.framebufferHeight(), m_language.c_str(),
                  m_game->dataDir().empty() ? "memory" : m_game->dataDir().c_str());
    if (m_options.autopilot != DesktopOptions::Autopilot::Off) {
        m_autopilot = std::make_unique<Autopilot>(SkillOf(m_options.autopilot), m_options.seed);
        // Each screen stays in view a moment, as a player reads it before pressing on; an ad plays to its
        // end.
        m_buttons = std::make_unique<hostsupport::ScreenButtons>(m_options.continueWith, AUTOPILOT_DWELL,
                                                                 m_game->adPresenter());
    }
    m_lastTime = GlfwWindow::Time();
    return EXIT_OK;
}

bool DesktopApp::PrepareDataDir() {
    std::string data = m_options.dataDir;
    // A scripted or autopilot session never touches the player's saves: it gets a folder of its own.
    if (data.empty() && m_options.Scripted()) {
        m_scratch = std::make_unique<hostsupport::ScratchDataDir>(m_options.keepData);
        // Screenshots with no --out are what the run is for: their folder stays.
        if (!m_options.screenshotAt.empty() && m_options.outDir.empty())
            m_scratch->Keep("it holds the screenshots");
        std::fprintf(stderr, "%s\n", m_scratch->Announcement().c_str());
        data = m_scratch->path();
    }
    if (data.empty() && !m_scratch) data = DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (data.empty() || !MakeFolder(data, "data")) {
        platform::LogWarning("desktop: no data folder; progress is kept in memory for this session only");
        data.clear();
    }
    m_options.dataDir = data;
    if (!data.empty()) platform::OpenLogFile(data + "/quillfen.log");
    if (m_options.screenshotAt.empty()) return true;
    m_outDir = !m_options.outDir.empty() ? m_options.outDir
               : data.empty()            ? "screenshots"
                                         : data + "/screenshots";
    if (!MakeFolder(m_outDir, "screenshot")) {
        std::fprintf(stderr, "quillfen: cannot write screenshots to %s\n", m_outDir.c_str());
        return false;
    }
    m_schedule = ScreenshotSchedule(m_options.screenshotAt, m_outDir);
    return true;
}

void DesktopApp::MakeRenderer() {
    platform::GlesOptions gl;
    gl.msaaSamples = m_options.msaa;
    m_renderBackend = std::make_unique<platform::GlesRenderBackend>(m_window.framebufferWidth(),
                                                                    m_window.framebufferHeight(), gl);
    if (!m_renderBackend->ready())
        platform::LogError("desktop: the OpenGL ES renderer could not set itself up; the window stays empty");
    m_renderer = std::make_unique<platform::Renderer>(*m_renderBackend);
}

void DesktopApp::MakeGame() {
    scene::GameSceneOptions o;
    o.assetsDir = m_options.assetsDir;
    o.dataDir = m_options.dataDir;
    o.seed = m_options.seed;
    o.services = m_services.Bundle();
    o.signInAllowed = !m_options.noSignIn;
    o.openShareFolder = m_options.openShareFolder;
    o.ads = !m_options.noAds;
    o.remoteConfig = m_options.remoteConfig;
    o.adFillRate = m_options.adFillRate;
    o.web = m_web.get();
    o.adsDebug = m_options.adsDebug;
    // An unknown code says so itself, in one line, and the game plays in English.
    if (!m_options.lang.empty()) Local::SetLanguageOverride(m_options.lang);
    o.audioBackend = [] { return std::make_unique<platform::OpenAlBackend>(); };
    m_game = std::make_unique<scene::GameScene>(o);
    // Reading the faces takes a moment; it needs no context, so it is done here too.
    m_text = std::make_unique<platform::TextSystem>(std::make_unique<platform::HarfBuzzTextShaper>());
    if (!m_text->LoadFonts(platform::FontSources::SystemDefaults()))
        platform::LogError(
            "desktop: no font could be loaded (fonts-noto-core, fonts-noto-cjk); the interface "
            "shows no text");
    // The atlas is baked for the framebuffer the window is asked for; should the window come out another
    // size (a HiDPI monitor), the interface bakes again for it.
    platform::Screen& screen = m_game->engine().screen();
    screen.width = m_options.width;
    screen.height = m_options.height;
    m_prebaked = scene::GameInterface::BakeText(*m_game, *m_text);
}

void DesktopApp::SetUpInterface() {
    if (!m_renderer) return;
    m_interface = std::make_unique<scene::GameInterface>(*m_game, *m_renderer, *m_text);
    m_interface->Attach(m_prebaked ? &*m_prebaked : nullptr);
}

void DesktopApp::OnFramebufferResized(int width, int height) {
    if (!m_game || width <= 0 || height <= 0) return;
    platform::Screen& screen = m_game->engine().screen();
    screen.width = width;
    screen.height = height;
    // Desktop monitors are counted at 96 dots per inch, times the HiDPI scale.
    screen.dpi = 96.0f * m_window.contentScale();
    if (m_renderer) m_renderer->Resize(width, height);
    if (m_interface) m_interface->ScreenResized();
}

float DesktopApp::NextStep() {
    const double now = GlfwWindow::Time();
    const double real = now - m_lastTime;
    m_lastTime = now;
    if (m_options.Scripted()) return SCRIPTED_STEP;
    if (!(real > 0.0)) return SCRIPTED_STEP;
    return real > LONGEST_STEP ? LONGEST_STEP : static_cast<float>(real);
}

void DesktopApp::BeginAutopilotRun() {
    // As a player would: the start menu's play button, in the mode the menu shows, through its fade.
    if (UIManager* ui = m_game->hub().ui) {
        if (Game::userData().endlessMode)
            ui->OnEndlessModePressed();
        else
            ui->OnLevelModePressed();
        return;
    }
    Game::StartRun();
}

void DesktopApp::DrawFrame(float step) {
    const double before = m_game->engine().clock().realtime();
    std::vector<std::string> shots;
    // The renderer writes the finished frame, interface included, before it is presented.
    if (m_schedule.DueThisFrame(before, before + step)) {
        shots = m_schedule.TakeDue(before + step);
        for (const std::string& path : shots)
            m_renderer->RequestCapture(path);
    }
    m_game->Step(step);
    m_renderer->EndFrame();
    m_window.SwapBuffers();
    for (const std::string& path : shots)
        std::printf("%s\n", path.c_str());
    if (!shots.empty()) std::fflush(stdout);
}

bool DesktopApp::RunFrame() {
    if (m_done || !m_game) return false;
    const bool iconified = m_iconified;
    if (iconified)
        m_window.WaitEvents(ICONIFIED_WAIT);
    else
        m_window.PollEvents();
    if (m_window.ShouldClose()) {
        m_done = true;
        return false;
    }
    const float step = NextStep();
    m_webAnswers.RunPending();
    // A window that changed size gets text baked for its scale, but never while a run is moving.
    if (m_interface) m_interface->BeforeStep();
    if (m_buttons) m_buttons->Press(*m_game->hub().ui);
    if (iconified)
        m_game->Step(step);
    else
        DrawFrame(step);
    if (!m_firstFramePresented && !iconified) {
        m_firstFramePresented = true;
        const auto presented = std::chrono::steady_clock::now();
        m_startupMs = std::chrono::duration<double, std::milli>(presented - m_launched).count();
        NoteFirstFrame(presented);
    }
    // The autopilot looks at the start menu a moment before it presses play.
    if (m_autopilot && !m_autopilotStarted && m_game->engine().clock().realtime() >= AUTOPILOT_MENU_SECONDS) {
        m_autopilotStarted = true;
        BeginAutopilotRun();
    }
    // A player watching an ad does not play.
    const platform::AdPresenter* ads = m_game->adPresenter();
    if (m_autopilot && m_autopilotStarted && !(ads && ads->showing()))
        m_autopilot->Think(m_game->engine(), m_game->controller());
    const double time = m_game->engine().clock().realtime();
    if (m_options.exitAfter >= 0.0 && time + 1e-6 >= m_options.exitAfter) m_done = true;
    return !m_done;
}

int DesktopApp::Run() {
    while (RunFrame()) {
    }
    if (!m_schedule.done()) {
        platform::LogWarning("desktop: the window closed before %zu screenshot(s) were due",
                             m_schedule.remaining());
        return EXIT_FAILED;
    }
    Game::SaveGame();
    return EXIT_OK;
}

scene::AdOverlay* DesktopApp::adOverlay() {
    return m_interface ? m_interface->adOverlay() : nullptr;
}

int DesktopApp::renderSamples() const {
    return m_renderBackend ? m_renderBackend->samples() : 0;
}

int DesktopApp::drawCalls() const {
    return m_renderer ? m_renderer->drawCalls() : 0;
}
bool DesktopApp::drawsWorld() const {
    return m_renderBackend && m_renderBackend->ready();
}

// ---------------------------------------------------------------- input

void DesktopApp::RoutePointer(platform::InputEvent::Type type, glm::vec2 position) {
    if (!m_game) return;
    if (m_interface)
        m_interface->RoutePointer(type, position);
    else
        m_game->engine().input().Push({type, 0, position});
}

void DesktopApp::OnPointerDown(glm::vec2 position) {
    // A press is the player at the window: it is shown and has the focus.
    m_background.Arm();
    RoutePointer(platform::InputEvent::Type::PointerDown, position);
}

void DesktopApp::OnPointerMove(glm::vec2 position) {
    RoutePointer(platform::InputEvent::Type::PointerMove, position);
}

void DesktopApp::OnPointerUp(glm::vec2 position) {
    RoutePointer(platform::InputEvent::Type::PointerUp, position);
}

void DesktopApp::OnKey(int key, bool down) {
    if (!m_game) return;
    platform::Input& input = m_game->engine().input();
    if (const std::optional<platform::Key> k = EngineKey(key)) {
        if (down)
            input.KeyDown(*k);
        else
            input.KeyUp(*k);
    }
    if (!down) return;
    m_background.Arm();
    if (key == GLFW_KEY_SPACE) {
        // The space bar is a finger tapping the middle of the screen.
        const platform::Screen& s = m_game->engine().screen();
        const glm::vec2 middle{0.5f * static_cast<float>(s.width), 0.5f * static_cast<float>(s.height)};
        RoutePointer(platform::InputEvent::Type::PointerDown, middle);
        RoutePointer(platform::InputEvent::Type::PointerUp, middle);
    } else if (key == GLFW_KEY_ESCAPE) {
        BackgroundChanged(m_background.ToggleEscape());
    }
}

void DesktopApp::OnIconified(bool iconified) {
    m_iconified = iconified;
    BackgroundChanged(m_background.Set(BackgroundState::Reason::Iconified, iconified));
}

void DesktopApp::OnFocused(bool focused) {
    // A scripted session replays the same whatever the desktop does around it.
    if (m_autopilot) return;
    if (focused) m_background.Arm();
    BackgroundChanged(m_background.Set(BackgroundState::Reason::Unfocused, !focused));
}

void DesktopApp::BackgroundChanged(bool changed) {
    if (!changed || !m_game) return;
    const bool background = m_background.inBackground();
    platform::Log("desktop: the app goes to the %s", background ? "background" : "foreground");
    m_game->OnAppBackground(background);
}

} // namespace desktop
