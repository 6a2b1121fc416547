// Log formatting and the default and capturing sinks.
#include "platform/log/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/log/LogFile.h"
#include "platform/log/LogFolder.h"

namespace platform {
namespace {

// Formats messages and hands each line to the current sink, one at a time under a single write
// mutex. With no sink installed, lines go to the host sink, which writes the log file first and
// then filters and folds what reaches the terminal. A LogCapture swaps itself in as the sink and
// puts the previous one back when it is destroyed.
void ToTerminal(void*, LogLevel level, const char* line) {
    const char* prefix = level == LogLevel::Error     ? "[error] "
                         : level == LogLevel::Warning ? "[warn] "
                         : level == LogLevel::Debug   ? "[debug] "
                                                      : "";
    std::fprintf(stderr, "%s%s\n", prefix, line);
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The log file gets everything; the terminal what its level lets through, repeats folded.
class HostSink : public LogSink {
public:
    void Write(LogLevel level, const char* line) override {
        // Runs before the quiet and level checks, so those settings affect the terminal and not
        // the file.
        m_file.Write(level, line);
        if (m_quiet.load() || level < m_terminal.load()) return;
        if (level < LogLevel::Warning)
            ToTerminal(nullptr, level, line);
        else
            m_folder.Offer(level, line, SteadySeconds(), ToTerminal, nullptr);
    }
    // Takes no lock itself; the caller holds the write mutex. Pending repeats are flushed before
    // the file closes, unless the terminal is quiet.
    void Finish() {
        if (!m_quiet.load()) m_folder.Flush(ToTerminal, nullptr);
        m_file.Close();
    }
    // Atomic because the setters change these without taking the write mutex.
    std::atomic<bool> m_quiet{false};
    std::atomic<LogLevel> m_terminal{LogLevel::Warning};
    LogFile m_file;
    LogFolder m_folder;
};

HostSink& DefaultSink() {
    static HostSink sink;
    return sink;
}

std::atomic<LogSink*> g_sink{nullptr};
// Not recursive: anything that runs while it is held, a sink's Write included, must not log, or
// the thread would block on itself.
std::mutex& WriteMutex() {
    static std::mutex m;
    return m;
}

} // namespace

void LogV(LogLevel level, const char* fmt, va_list args) {
    char buffer[1024];
    // Formatting happens before the lock is taken, so threads wait only for the sink. Text past
    // 1023 characters is cut off.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    std::lock_guard<std::mutex> lock(WriteMutex());
    // The sink is looked up under the lock, so a LogCapture cannot be uninstalled between the
    // lookup and the write.
    GetLogSink()->Write(level, buffer);
}

void LogDebug(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    LogV(LogLevel::Debug, fmt, args);
    va_end(args);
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

// Does not take the write mutex, because LogCapture calls this while already holding it. Null
// selects the default sink.
void SetLogSink(LogSink* sink) {
    g_sink.store(sink);
}

LogSink* GetLogSink() {
    LogSink* sink = g_sink.load();
    return sink ? sink : &DefaultSink();
}

void SetLogQuiet(bool quiet) {
    DefaultSink().m_quiet.store(quiet);
}

void SetTerminalLevel(LogLevel level) {
    DefaultSink().m_terminal.store(level);
}

LogLevel TerminalLevel() {
    return DefaultSink().m_terminal.load();
}

// The verbose flag wins over the variable, so verbose with "error" gives Debug. Names match
// exactly and in lower case: "INFO" counts as unknown and gives Warning, while a null or empty
// value gives Warning without being reported.
LogLevel TerminalLevelFor(bool verbose, const char* qfLog, bool* unknown) {
    if (unknown) *unknown = false;
    if (verbose) return LogLevel::Debug;
    if (!qfLog || !*qfLog) return LogLevel::Warning;
    struct Named {
        const char* name;
        LogLevel level;
    };
    static constexpr Named NAMES[] = {{"debug", LogLevel::Debug},
                                      {"info", LogLevel::Info},
                                      {"warn", LogLevel::Warning},
                                      {"warning", LogLevel::Warning},
                                      {"error", LogLevel::Error}};
    for (const Named& n : NAMES)
        if (std::strcmp(qfLog, n.name) == 0) return n.level;
    if (unknown) *unknown = true;
    return LogLevel::Warning;
}

void SetTerminalLevelFromEnvironment(bool verbose) {
    const char* qfLog = std::getenv("QF_LOG");
    bool unknown = false;
    // Set before the warning below, so an unknown value has already put the terminal at Warning
    // and the message gets through.
    SetTerminalLevel(TerminalLevelFor(verbose, qfLog, &unknown));
    if (unknown)
        LogWarning("log: QF_LOG=%s is not debug, info, warn or error; warnings and errors show", qfLog);
}

bool OpenLogFile(const std::string& path) {
    bool opened = false;
    {
        // The inner scope releases the mutex before the warning below, which needs to take it
        // again.
        std::lock_guard<std::mutex> lock(WriteMutex());
        opened = DefaultSink().m_file.Open(path);
    }
    if (!opened)
        LogWarning("log: cannot write the log file %s; the log goes to the terminal only", path.c_str());
    return opened;
}

const char* LogFilePath() {
    const LogFile& file = DefaultSink().m_file;
    // Gives an empty string rather than null when no file is open.
    return file.IsOpen() ? file.path().c_str() : "";
}

void CloseLogFile() {
    std::lock_guard<std::mutex> lock(WriteMutex());
    DefaultSink().Finish();
}

// Lines may come from other threads (the ad networks' workers): the sink changes under the writers' lock, so
// no line is being written into a capture as it goes.
LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(WriteMutex());
    // Reads g_sink directly so that null, meaning the default sink, is restored as null. Nested
    // captures must end in reverse order, or a later one would reinstall a capture that is already
    // gone.
    m_previous = g_sink.load();
    SetLogSink(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(WriteMutex());
    SetLogSink(m_previous);
}

// Called by LogV with the write mutex held, so it must not lock again. The text is copied, since
// the line lives in LogV's stack buffer.
void LogCapture::Write(LogLevel level, const char* line) {
    m_lines.push_back({level, line});
}

bool LogCapture::Contains(const std::string& fragment) const {
    // Guards m_lines against other threads that may be appending to it during the search.
    std::lock_guard<std::mutex> lock(WriteMutex());
    for (const auto& l : m_lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// The level must match exactly: asking for Warning does not find errors.
bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(WriteMutex());
    for (const auto& l : m_lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard<std::mutex> lock(WriteMutex());
    int n = 0;
    for (const auto& l : m_lines)
        if (l.level == level) ++n;
    return n;
}

// Counts lines, not occurrences, so a line holding the fragment twice adds one.
int LogCapture::Count(LogLevel level, const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(WriteMutex());
    int n = 0;
    for (const auto& l : m_lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace platform
