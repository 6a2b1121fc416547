// The time each frame's work took, kept as counts in fixed bins (made once, nothing allocated per frame), so
// the median over a whole run can be read at its end instead of a moving average.
#pragma once

#include <array>
#include <cstdint>

namespace web {

class FrameWorkHistogram {
public:
    static constexpr double BIN_MS = 0.02;
    static constexpr int BINS = 5000; // up to 100 ms; slower frames are counted in the last bin

    void Add(double ms) {
        int bin = ms > 0.0 ? static_cast<int>(ms / BIN_MS) : 0;
        if (bin >= BINS) bin = BINS - 1;
        ++m_counts[static_cast<std::size_t>(bin)];
        ++m_frames;
    }
    void Reset() {
        m_counts.fill(0);
        m_frames = 0;
    }
    std::uint64_t frames() const { return m_frames; }
    // The middle of the median frame's bin; 0 before any frame.
    double MedianMs() const {
        if (m_frames == 0) return 0.0;
        const std::uint64_t half = (m_frames + 1) / 2;
        std::uint64_t seen = 0;
        for (int b = 0; b < BINS; ++b) {
            seen += m_counts[static_cast<std::size_t>(b)];
            if (seen >= half) return (b + 0.5) * BIN_MS;
        }
        return BINS * BIN_MS;
    }

private:
    std::array<std::uint32_t, BINS> m_counts{};
    std::uint64_t m_frames = 0;
};

} // namespace web
