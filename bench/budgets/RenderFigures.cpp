// Desktop figures beside their budgets: memory and start-up above the renderer's floor, frame time and CPU
// time against an empty loop, the slowest frames on two cores, draw calls.
#include "budgets/RenderFigures.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

namespace budgets {
namespace {

constexpr double RSS_ABOVE_FLOOR_MB = 25.0;
constexpr double RENDER_RATIO = 2.0;
constexpr double RENDER_CPU_RATIO = 2.5;
constexpr double P99_2CORE_1080_MS = 16.7;
// Of the floor program's own start-up, measured the same way in the same run.
constexpr double FIRST_LAUNCH_OF_FLOOR = 1.3;
constexpr double WARM_START_OF_FLOOR = 1.2;
constexpr double DRAW_CALLS = 60.0;

} // namespace

bool AddRenderFigures(Report& report, const std::string& path) {
    std::ifstream in(path);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "qf_budgets: no desktop figures in %s\n", path.c_str());
        return false;
    }
    auto number = [&](const char* key) {
        return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0.0;
    };
    auto& f = report.figures;
    f.push_back({"rss_above_floor_mb", "peak memory above the floor program's", number("rss_above_floor_mb"),
                 RSS_ABOVE_FLOOR_MB, true, "MB"});
    f.push_back({"render_ratio", "frame wall time / empty clear-and-swap frame", number("render_ratio"),
                 RENDER_RATIO, true, "x"});
    f.push_back({"render_cpu_ratio", "frame CPU time (all threads) / empty frame's",
                 number("render_cpu_ratio"), RENDER_CPU_RATIO, true, "x"});
    f.push_back({"render_ms_p99_2core_1080", "frame time p99, 1080x1920 on two cores",
                 number("render_ms_p99_2core_1080"), P99_2CORE_1080_MS, true, "ms"});
    f.push_back({"startup_ms", "warm start, exec to first presented frame", number("startup_ms"),
                 WARM_START_OF_FLOOR * number("floor_startup_ms"), true, "ms"});
    f.push_back({"first_launch_ms", "first launch (cold caches), exec to frame", number("first_launch_ms"),
                 FIRST_LAUNCH_OF_FLOOR * number("floor_first_launch_ms"), true, "ms"});
    f.push_back(
        {"draw_calls_max", "draw calls per frame, most", number("draw_calls_max"), DRAW_CALLS, true, ""});
    for (const char* key :
         {"rss_game_mb", "rss_floor_mb", "floor_startup_ms", "floor_first_launch_ms", "render_ms_median",
          "empty_ms_median", "render_cpu_ms", "empty_cpu_ms", "empty_full_clear_ms_median",
          "empty_full_clear_cpu_ms", "render_ms_median_2core_1080", "game_evicted_mb", "game_still_cached_mb",
          "floor_evicted_mb", "floor_still_cached_mb"})
        report.extras.push_back({key, number(key)});
    // Figures of a window whose renderer did not set itself up say nothing about the renderer.
    const bool drew = j.value("draws_world", false);
    report.extras.push_back({"render_draws_world", drew ? 1.0 : 0.0});
    if (!drew) std::fprintf(stderr, "qf_budgets: the frame figures come from a window that drew no world\n");
    if (!j.value("figures_complete", false))
        std::fprintf(stderr, "qf_budgets: some desktop figures are missing (a measuring run failed)\n");
    return true;
}

} // namespace budgets
