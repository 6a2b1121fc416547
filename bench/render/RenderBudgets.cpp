// The frame figures, measured in the desktop host's real window: an autopilot endless run (once it is under
// way) against an empty clear-and-swap loop of the same window, in alternating blocks so a machine whose
// load changes meanwhile weighs on both alike; wall time and CPU time over all threads, the slowest frames,
// the most draw calls. Writes them as one JSON object for qf_desktop_figures.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/DesktopApp.h"
#include "game/Game.h"
#include "platform/log/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// CPU time of every thread of this process (the software renderer's workers included), in ms.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Frames the game gets to reach the run before the measurement starts regardless.
constexpr int WARMUP_FRAMES_MAX = 3000;
constexpr int WARMUP_SCORE = 2;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Percentile(std::vector<double> v, int percent) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(percent) / 100)];
}

// One block's frames: the median wall time of a frame and the CPU time per frame.
struct Block {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

// The renderer's state the empty loop changes, put back before the game draws again.
class EmptyLoop {
public:
    // `clearMask`: what a minimal program clears (colour and depth), or the whole depth-stencil buffer too,
    // which a software renderer fills without reading it back (a depth-only clear of a packed buffer is a
    // read-modify-write of every pixel, most of an empty frame's cost there).
    EmptyLoop(desktop::DesktopApp& app, GLbitfield clearMask) : m_app(app), m_clearMask(clearMask) {}

    Block Run(long frames, std::vector<double>& times) {
        GLint framebuffer = 0;
        GLfloat clear[4] = {};
        GLint viewport[4] = {};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glGetIntegerv(GL_VIEWPORT, viewport);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, m_app.window().framebufferWidth(), m_app.window().framebufferHeight());
        times.clear();
        const double cpu0 = CpuMs();
        for (long f = 0; f < frames; ++f) {
            const auto t0 = Clock::now();
            glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
            glClear(m_clearMask);
            m_app.window().SwapBuffers();
            m_app.window().PollEvents();
            times.push_back(Ms(t0, Clock::now()));
        }
        const double cpu = (CpuMs() - cpu0) / static_cast<double>(frames);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        return {Median(times), cpu};
    }

private:
    desktop::DesktopApp& m_app;
    GLbitfield m_clearMask;
};

Block RenderBlock(desktop::DesktopApp& app, long frames, std::vector<double>& times, std::vector<double>& all,
                  int& drawCallsMax) {
    times.clear();
    const double cpu0 = CpuMs();
    for (long f = 0; f < frames; ++f) {
        const auto t0 = Clock::now();
        app.RunFrame();
        const double ms = Ms(t0, Clock::now());
        times.push_back(ms);
        all.push_back(ms);
        drawCallsMax = std::max(drawCallsMax, app.drawCalls());
    }
    return {Median(times), (CpuMs() - cpu0) / static_cast<double>(frames)};
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    long blockFrames = 120;
    int blocks = 6;
    desktop::DesktopOptions options;
    options.seed = 7;
    options.width = 720;
    options.height = 1280;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--msaa") == 0 && i + 1 < argc)
            options.msaa = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--block-frames") == 0 && i + 1 < argc)
            blockFrames = std::max(30L, std::atol(argv[++i]));
        else if (std::strcmp(argv[i], "--blocks") == 0 && i + 1 < argc)
            blocks = std::max(3, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                 std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) == 2)
            ++i;
        else {
            std::fprintf(stderr, "usage: qf_render_budgets [--out FILE] [--size WxH] [--blocks N] "
                                 "[--block-frames N] [--msaa N] [--seed S]\n");
            return 2;
        }
    }
    platform::SetLogQuiet(true);
    char data[] = "/tmp/qf-render-bench-XXXXXX";
    options.dataDir = mkdtemp(data) ? data : "";
    options.autopilot = desktop::DesktopOptions::Autopilot::Perfect;

    auto app = std::make_unique<desktop::DesktopApp>(options, Clock::now());
    if (const int status = app->Start(); status != desktop::EXIT_OK) return status;
    // The autopilot presses the start menu's play button in the mode the menu shows.
    Game::userData().endlessMode = true;
    app->RunFrame();
    // The figures are what the frames cost, not how long they wait for the monitor.
    app->window().SetVsync(false);

    // Through the menu and into the run: measured once the player has scored and the start is behind. The
    // autopilot's steps are fixed, so the empty blocks between do not show in the game's clock.
    int warmup = 0;
    while (warmup < WARMUP_FRAMES_MAX && Game::score() < WARMUP_SCORE && app->RunFrame())
        ++warmup;
    for (int i = 0; i < 60; ++i)
        app->RunFrame();
    const int scoreBefore = Game::score();
    EmptyLoop emptyLoop(*app, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EmptyLoop fullClearLoop(*app, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    std::vector<double> times, all, scratch;
    times.reserve(static_cast<std::size_t>(blockFrames));
    all.reserve(static_cast<std::size_t>(blockFrames) * static_cast<std::size_t>(blocks));
    std::vector<double> renderWall, renderCpu, emptyWall, emptyCpu, fullWall, fullCpu;
    int drawCallsMax = 0;
    // One pair unrecorded, so both loops start from caches they have warmed.
    emptyLoop.Run(blockFrames / 2, times);
    RenderBlock(*app, blockFrames / 2, times, scratch, drawCallsMax);
    for (int b = 0; b < blocks; ++b) {
        const Block e = emptyLoop.Run(blockFrames, times);
        const Block r = RenderBlock(*app, blockFrames, times, all, drawCallsMax);
        const Block full = fullClearLoop.Run(blockFrames, times);
        fullWall.push_back(full.wallMs);
        fullCpu.push_back(full.cpuMs);
        emptyWall.push_back(e.wallMs);
        emptyCpu.push_back(e.cpuMs);
        renderWall.push_back(r.wallMs);
        renderCpu.push_back(r.cpuMs);
    }
    const double render = Median(renderWall), empty = Median(emptyWall);
    const double cpu = Median(renderCpu), emptyCpuMs = Median(emptyCpu);

    nlohmann::ordered_json j;
    j["render_ms_median"] = render;
    j["empty_ms_median"] = empty;
    j["render_ratio"] = empty > 0.0 ? render / empty : 0.0;
    j["render_cpu_ms"] = cpu;
    j["empty_cpu_ms"] = emptyCpuMs;
    j["render_cpu_ratio"] = emptyCpuMs > 0.0 ? cpu / emptyCpuMs : 0.0;
    j["render_ms_p99"] = Percentile(all, 99);
    // The same empty loop clearing the whole depth-stencil buffer: the driver's cheapest frame.
    j["empty_full_clear_ms_median"] = Median(fullWall);
    j["empty_full_clear_cpu_ms"] = Median(fullCpu);
    j["render_block_ms"] = renderWall;
    j["empty_block_ms"] = emptyWall;
    j["draw_calls_max"] = drawCallsMax;
    j["render_blocks"] = blocks;
    j["render_block_frames"] = blockFrames;
    // What the measured frames showed: an endless run whose score rose.
    j["render_mode"] = Game::userData().endlessMode ? "endless" : "level";
    j["render_score"] = {scoreBefore, Game::score()};
    j["render_size"] = std::to_string(app->window().framebufferWidth()) + "x" +
                       std::to_string(app->window().framebufferHeight());
    j["renderer"] = app->window().Describe();
    j["render_theme"] = Game::instance() ? Game::instance()->currentTheme.name : "";
    j["draws_world"] = app->drawsWorld();
    j["msaa"] = app->renderSamples();
    const std::string text = j.dump();
    app.reset();
    if (!options.dataDir.empty()) std::filesystem::remove_all(options.dataDir);
    if (out.empty()) {
        std::printf("%s\n", text.c_str());
    } else if (!(std::ofstream(out) << text << "\n")) {
        std::fprintf(stderr, "qf_render_budgets: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
