// Log formatting and the default and capturing sinks.
#include "platform/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

// Fallback destination for lines while g_sink holds null. The quiet flag belongs to this sink
// alone, so an installed capture still receives each line.
class StderrSink : public LogSink {
public:
    void Write(LogLevel level, const char* line) override {
        if (m_quiet.load()) return;
        const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
        std::fprintf(stderr, "%s%s\n", prefix, line);
    }
    // Atomic because SetLogQuiet stores it without taking WriteMutex, possibly while another
    // thread is inside Write.
    std::atomic<bool> m_quiet{false};
};

// Built on first use, so logging from another static object's constructor still finds a live sink.
StderrSink& DefaultSink() {
    static StderrSink sink;
    return sink;
}

std::atomic<LogSink*> g_sink{nullptr};
std::mutex& WriteMutex() {
    static std::mutex m;
    return m;
}

} // namespace

void LogV(LogLevel level, const char* fmt, va_list args) {
    char buffer[1024];
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    // Held during the sink's Write and not recursive, so a sink must not log from inside Write.
    std::lock_guard<std::mutex> lock(WriteMutex());
    GetLogSink()->Write(level, buffer);
}

void Log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    LogV(LogLevel::Info, fmt, args);
    va_end(args);
}

void LogWarning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    LogV(LogLevel::Warning, fmt, args);
    va_end(args);
}

void LogError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    LogV(LogLevel::Error, fmt, args);
    va_end(args);
}

void SetLogSink(LogSink* sink) { g_sink.store(sink); }

LogSink* GetLogSink() {
    LogSink* sink = g_sink.load();
    return sink ? sink : &DefaultSink();
}

void SetLogQuiet(bool quiet) { DefaultSink().m_quiet.store(quiet); }

// Keeps the raw pointer, where null means the default sink. Nested captures must therefore end in
// reverse order of creation, or a stale sink gets reinstalled.
LogCapture::LogCapture() : m_previous(g_sink.load()) { SetLogSink(this); }

LogCapture::~LogCapture() { SetLogSink(m_previous); }

// The line points into LogV's stack buffer, so it is copied into a string here.
void LogCapture::Write(LogLevel level, const char* line) { m_lines.push_back({level, line}); }

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : m_lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    for (const auto& l : m_lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : m_lines)
        if (l.level == level) ++n;
    return n;
}

} // namespace platform
