// Render figures beside their budgets: start-up, memory, frame time against an empty loop, draw calls.
#include "budgets/RenderFigures.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

namespace budgets {
namespace {

// Reads a JSON object of measured values and appends them to the caller's report, four as figures
// with these upper limits and the rest as extras without a budget. The input is checked before
// anything is appended, so a false result leaves the report unchanged.
constexpr double STARTUP_MS = 300.0;
constexpr double RSS_MB = 120.0;
constexpr double RENDER_RATIO = 2.0;
constexpr double DRAW_CALLS = 60.0;

} // namespace

bool AddRenderFigures(Report& report, const std::string& path) {
    std::ifstream in(path);
    // With exceptions turned off, bad syntax yields a discarded value, so the check below covers
    // an unopened file, broken text and a non-object alike.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "qf_budgets: no render figures in %s\n", path.c_str());
        return false;
    }
    // A missing or non-numeric member reads as 0.0. The contains test must come first, since
    // indexing a const object requires the key to exist.
    auto number = [&](const char* key) {
        return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0.0;
    };
    report.figures.push_back({"startup_ms", "start-up to the first presented frame, desktop",
                              number("startup_ms"), STARTUP_MS, true, "ms"});
    report.figures.push_back({"rss_mb", "resident memory, desktop", number("rss_mb"), RSS_MB, true, "MB"});
    report.figures.push_back({"render_ratio", "frame time / empty clear-and-swap frame",
                              number("render_ratio"), RENDER_RATIO, true, "x"});
    report.figures.push_back(
        {"draw_calls_max", "draw calls per frame, most", number("draw_calls_max"), DRAW_CALLS, true, ""});
    for (const char* key : {"render_ms_median", "empty_ms_median", "rss_peak_mb"})
        report.extras.push_back({key, number(key)});
    // Figures of a window whose renderer did not set itself up say nothing about the renderer.
    const bool drew = j.value("draws_world", false);
    // Extras hold doubles, so the flag becomes 1 or 0, and a missing flag counts as not drawn. The
    // warning does not change the result.
    report.extras.push_back({"render_draws_world", drew ? 1.0 : 0.0});
    if (!drew) std::fprintf(stderr, "qf_budgets: the render figures come from a window that drew no world\n");
    return true;
}

} // namespace budgets
