// The log file: every line with its time and level, rotated past a size so it never fills the disk.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

enum class LogLevel;

class LogFile {
public:
    static constexpr long DEFAULT_BOUND = 4L * 1024 * 1024;

    LogFile() = default;
    ~LogFile() { Close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Appends to `path`; past `bound` bytes the file becomes `path`.1 (replacing the older one) and a new
    // one starts. False when the file cannot be opened.
    bool Open(const std::string& path, long bound = DEFAULT_BOUND);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& path() const { return m_path; }

    void Write(LogLevel level, const char* line);

private:
    void Rotate();

    std::FILE* m_file = nullptr;
    std::string m_path;
    std::string m_oldPath;
    long m_bound = DEFAULT_BOUND;
    long m_size = 0;
};

} // namespace platform
