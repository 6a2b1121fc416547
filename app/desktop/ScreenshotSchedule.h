// The game-time moments a scripted session writes the window's frame to a PNG, and the files' names.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace desktop {

class ScreenshotSchedule {
public:
    ScreenshotSchedule() = default;
    // `times` ascending; `outDir` is where the files go.
    ScreenshotSchedule(std::vector<double> times, std::string outDir);

    // Before a frame that takes the game from `timeBefore` to `timeAfter`: whether this frame is to be
    // captured (a moment lies in (timeBefore, timeAfter], or at 0 for the very first frame). Several moments
    // within one frame share its picture; each still gets its file.
    bool DueThisFrame(double timeBefore, double timeAfter) const;
    // The files of the moments the frame covered, in order; moves past them.
    std::vector<std::string> TakeDue(double timeAfter);

    bool done() const { return m_next >= m_times.size(); }
    std::size_t remaining() const { return m_times.size() - m_next; }
    // "<out>/quillfen-2s.png", "<out>/quillfen-0.5s.png".
    std::string PathFor(double seconds) const;

private:
    std::vector<double> m_times;
    std::string m_outDir;
    std::size_t m_next = 0;
};

} // namespace desktop
