// Matching capture moments to frames, and naming the files after their moments.
#include "app/desktop/ScreenshotSchedule.h"

#include <cstdio>
#include <utility>

namespace desktop {

ScreenshotSchedule::ScreenshotSchedule(std::vector<double> times, std::string outDir)
    : m_times(std::move(times)), m_outDir(std::move(outDir)) {}

bool ScreenshotSchedule::DueThisFrame(double timeBefore, double timeAfter) const {
    if (done()) return false;
    const double t = m_times[m_next];
    // A moment of 0 is the first frame drawn.
    return t <= timeAfter && (t > timeBefore || timeBefore <= 0.0);
}

std::vector<std::string> ScreenshotSchedule::TakeDue(double timeAfter) {
    std::vector<std::string> paths;
    while (!done() && m_times[m_next] <= timeAfter)
        paths.push_back(PathFor(m_times[m_next++]));
    return paths;
}

std::string ScreenshotSchedule::PathFor(double seconds) const {
    char name[64];
    std::snprintf(name, sizeof name, "quillfen-%gs.png", seconds);
    return m_outDir.empty() ? std::string(name) : m_outDir + "/" + name;
}

} // namespace desktop
