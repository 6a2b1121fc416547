// The engine's debug log: ordinary messages, warnings and errors, with sinks that tests can capture.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Receives every line written; the default sink writes to stderr.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, const char* line) = 0;
};

// printf-style, formatted into a fixed buffer so logging never allocates.
void Log(const char* fmt, ...);
void LogWarning(const char* fmt, ...);
void LogError(const char* fmt, ...);
void LogV(LogLevel level, const char* fmt, va_list args);

// Replaces the sink for the lifetime of the scope (nullptr restores the default). Not thread-safe
// to swap while other threads log; writing itself is serialised.
void SetLogSink(LogSink* sink);
LogSink* GetLogSink();

// Silences the default stderr sink (tests and benchmarks keep their output readable).
void SetLogQuiet(bool quiet);

// Collects lines for assertions; installs itself for its lifetime.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, const char* line) override;
    const std::vector<Line>& Lines() const { return m_lines; }
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    LogSink* m_previous;
};

} // namespace platform
