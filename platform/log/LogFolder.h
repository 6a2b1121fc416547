// Folds repeated terminal lines: a line shows once, and its repeats within a window are counted and shown
// as one "(repeated N times)" line when the window ends.
#pragma once

#include <array>
#include <cstddef>

namespace platform {

enum class LogLevel;

class LogFolder {
public:
    // Receives each line to show, already folded.
    using Emit = void (*)(void* context, LogLevel level, const char* line);

    static constexpr std::size_t SLOTS = 16;
    static constexpr std::size_t LINE_BYTES = 512;

    explicit LogFolder(double windowSeconds = 10.0) : m_window(windowSeconds) {}

    // `now` is any steady time in seconds; lines are compared as written (a longer line by its first
    // LINE_BYTES - 1 bytes).
    void Offer(LogLevel level, const char* line, double now, Emit emit, void* context);
    // Shows every pending count and forgets the lines (at exit).
    void Flush(Emit emit, void* context);

private:
    struct Slot {
        bool used = false;
        LogLevel level{};
        double start = 0.0;
        int repeats = 0;
        std::array<char, LINE_BYTES> text{};
    };
    void Close(Slot& slot, Emit emit, void* context);

    double m_window;
    std::array<Slot, SLOTS> m_slots{};
};

} // namespace platform
