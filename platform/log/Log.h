// The engine's debug log: ordinary messages, warnings and errors, with sinks that tests can capture.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

// Receives every line written; the default sink writes the log file and the terminal (stderr).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, const char* line) = 0;
};

// printf-style, formatted into a fixed buffer so logging never allocates.
void LogDebug(const char* fmt, ...);
void Log(const char* fmt, ...);
void LogWarning(const char* fmt, ...);
void LogError(const char* fmt, ...);
void LogV(LogLevel level, const char* fmt, va_list args);

// Replaces the sink for the lifetime of the scope (nullptr restores the default). Not thread-safe
// to swap while other threads log; writing itself is serialised.
void SetLogSink(LogSink* sink);
LogSink* GetLogSink();

// Silences the default sink's terminal output (tests and benchmarks keep their output readable); the log
// file still gets every line.
void SetLogQuiet(bool quiet);

// The default sink's terminal shows lines from this level up: warnings and errors unless asked for more.
// Below Warning every line shows as written; from Warning up, repeats are folded (LogFolder).
void SetTerminalLevel(LogLevel level);
LogLevel TerminalLevel();
// The terminal level a host asks for: Debug with --verbose, else QF_LOG's ("debug", "info", "warn",
// "error"), else Warning. An unknown QF_LOG value gives Warning and sets `unknown`.
LogLevel TerminalLevelFor(bool verbose, const char* qfLog, bool* unknown = nullptr);
// A host's terminal level from its --verbose and the QF_LOG variable; an unknown QF_LOG says so once.
void SetTerminalLevelFromEnvironment(bool verbose);
// The default sink also writes every line, with its time and level, to this file (rotated past a few MB,
// one older file kept). False, after a warning, when it cannot be opened.
bool OpenLogFile(const std::string& path);
const char* LogFilePath();
// Shows the folded repeats still counted and closes the log file (a host's exit).
void CloseLogFile();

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
    // Lines of `level` that hold `fragment`.
    int Count(LogLevel level, const std::string& fragment) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    LogSink* m_previous = nullptr;
};

} // namespace platform
