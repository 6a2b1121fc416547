// Making and removing a scripted run's data folder.
#include "app/support/ScratchDataDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"

namespace hostsupport {

// Ties a folder's life to an object's: the constructor makes it and the destructor removes it with
// its contents. An empty path is the mark that none was made, which leaves the destructor nothing
// to do and turns the announcement to memory. The keep flag, set at construction or later, cancels
// the removal.
ScratchDataDir::ScratchDataDir(bool keep) : m_keep(keep) {
    if (keep) m_why = "--keep-data";
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/quillfen-run-XXXXXX";
    // mkdtemp writes the final name over the X's, so it gets a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (const char* made = ::mkdtemp(buffer.data()))
        m_path = made;
    else
        platform::LogError("quillfen: cannot make a temporary data folder from %s; the run keeps its data "
                           "in memory",
                           pattern.c_str());
}

ScratchDataDir::~ScratchDataDir() {
    if (m_path.empty() || m_keep) return;
    // With an error code, a failed removal is reported here instead of thrown out of a destructor,
    // which would end the program.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
    if (ec)
        platform::LogWarning("quillfen: could not remove the run's data folder %s: %s", m_path.c_str(),
                             ec.message().c_str());
}

void ScratchDataDir::Keep(const char* why) {
    // The first reason stands: after "--keep-data" a later call changes nothing.
    if (m_keep) return;
    m_keep = true;
    m_why = why;
}

std::string ScratchDataDir::Announcement() const {
    if (m_path.empty())
        return "quillfen: a scripted run: its data stays in memory; your saves are not touched";
    if (m_keep)
        return "quillfen: a scripted run: its data is in " + m_path + " (kept: " + m_why +
               "); your saves are not touched";
    return "quillfen: a scripted run: its data is in " + m_path +
           " (removed at the end; --keep-data keeps it); your saves are not touched";
}

} // namespace hostsupport
