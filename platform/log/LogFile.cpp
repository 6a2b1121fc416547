// Writing and rotating the log file. Lines go out through stdio with line buffering, so a crash loses
// nothing already logged; nothing here allocates once the file is open.
#include "platform/log/LogFile.h"

#include <cstring>
#include <ctime>

#include "platform/log/Log.h"

namespace platform {

// Appends timestamped lines to one file and keeps a single older generation beside it. Open
// records both names, the bound and the current length; Write adds to that length and calls Rotate
// before a line that would cross the bound. A null handle means closed, and Write then drops the
// line.
bool LogFile::Open(const std::string& path, long bound) {
    Close();
    m_file = std::fopen(path.c_str(), "a");
    if (!m_file) return false;
    std::setvbuf(m_file, nullptr, _IOLBF, 0);
    m_path = path;
    m_oldPath = path + ".1";
    m_bound = bound > 0 ? bound : DEFAULT_BOUND;
    // An append stream may report position 0 until its first write, so this seek makes the
    // existing content count toward the bound.
    std::fseek(m_file, 0, SEEK_END);
    m_size = std::ftell(m_file);
    if (m_size < 0) m_size = 0;
    return true;
}

void LogFile::Close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

void LogFile::Rotate() {
    std::fclose(m_file);
    std::rename(m_path.c_str(), m_oldPath.c_str());
    m_file = std::fopen(m_path.c_str(), "w");
    if (m_file) std::setvbuf(m_file, nullptr, _IOLBF, 0);
    m_size = 0;
}

void LogFile::Write(LogLevel level, const char* line) {
    if (!m_file) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
    const char* tag = level == LogLevel::Error     ? "error"
                      : level == LogLevel::Warning ? "warn"
                      : level == LogLevel::Info    ? "info"
                                                   : "debug";
    // The 5 covers two spaces, two brackets and the newline: a 19-character stamp, "info" and a
    // 10-character line give 38.
    const long bytes = static_cast<long>(std::strlen(stamp) + std::strlen(tag) + std::strlen(line) + 5);
    // An empty file takes a line of any length, since rotating it would gain no room.
    if (m_size > 0 && m_size + bytes > m_bound) {
        Rotate();
        if (!m_file) return;
    }
    const int written = std::fprintf(m_file, "%s [%s] %s\n", stamp, tag, line);
    if (written > 0) m_size += written;
}

} // namespace platform
