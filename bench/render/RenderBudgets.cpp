// The render figures, measured in the desktop host's real window: start-up to the first presented frame,
// resident memory, the frame time of an autopilot endless run (once it is under way) against an empty
// clear-and-swap loop of the same window, and the most draw calls of a frame. Writes them as one JSON
// object for qf_budgets.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Frames the game gets to reach the run before the measurement starts regardless.
constexpr int WARMUP_FRAMES_MAX = 3000;
constexpr int WARMUP_SCORE = 2;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A field of /proc/self/status in kB, as megabytes (0 when it cannot be read).
double StatusMegabytes(const char* field) {
    std::ifstream in("/proc/self/status");
    const std::size_t n = std::strlen(field);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::atof(line.c_str() + n + 1) / 1024.0;
    return 0.0;
}

} // namespace

int main(int argc, char** argv) {
    const auto launched = Clock::now();
    std::string out;
    long frames = 600;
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
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::max(60L, std::atol(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: qf_render_budgets [--out FILE] [--frames N] [--msaa N] [--seed S]\n");
            return 2;
        }
    }
    platform::SetLogQuiet(true);
    char data[] = "/tmp/qf-render-bench-XXXXXX";
    options.dataDir = mkdtemp(data) ? data : "";
    options.autopilot = desktop::DesktopOptions::Autopilot::Perfect;

    auto app = std::make_unique<desktop::DesktopApp>(options, launched);
    if (const int status = app->Start(); status != desktop::EXIT_OK) return status;
    // The autopilot presses the start menu's play button in the mode the menu shows.
    Game::userData().endlessMode = true;
    app->RunFrame();
    const double startupMs = app->startupMs();
    // The figures are what the frames cost, not how long they wait for the monitor.
    app->window().SetVsync(false);

    // The empty loop first: the game's clock would see its time as one long frame in the middle of a run.
    std::vector<double> empty, render;
    empty.reserve(static_cast<std::size_t>(frames));
    render.reserve(static_cast<std::size_t>(frames));
    for (long f = 0; f < frames; ++f) {
        const auto t0 = Clock::now();
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        app->window().SwapBuffers();
        app->window().PollEvents();
        empty.push_back(Ms(t0, Clock::now()));
    }
    // Through the menu and into the run: measured once the player has scored and the start is behind.
    int warmup = 0;
    while (warmup < WARMUP_FRAMES_MAX && Game::score() < WARMUP_SCORE && app->RunFrame())
        ++warmup;
    for (int i = 0; i < 60; ++i)
        app->RunFrame();
    const int scoreBefore = Game::score();
    int drawCallsMax = 0;
    for (long f = 0; f < frames; ++f) {
        const auto t0 = Clock::now();
        app->RunFrame();
        render.push_back(Ms(t0, Clock::now()));
        drawCallsMax = std::max(drawCallsMax, app->drawCalls());
    }

    nlohmann::ordered_json j;
    j["render_ms_median"] = Median(render);
    j["empty_ms_median"] = Median(empty);
    j["render_ratio"] = Median(empty) > 0.0 ? Median(render) / Median(empty) : 0.0;
    j["draw_calls_max"] = drawCallsMax;
    j["startup_ms"] = startupMs;
    j["rss_mb"] = StatusMegabytes("VmRSS");
    j["rss_peak_mb"] = StatusMegabytes("VmHWM");
    j["render_frames"] = frames;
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
