// A fresh data folder for a scripted or autopilot run, so it never touches the player's saves: made in the
// temporary folder and removed with everything in it at the end, unless kept.
#pragma once

#include <string>

namespace hostsupport {

class ScratchDataDir {
public:
    // Makes quillfen-run-XXXXXX under $TMPDIR (else /tmp); path() is empty, after an error line, when it
    // cannot.
    explicit ScratchDataDir(bool keep);
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    const std::string& path() const { return m_path; }
    bool kept() const { return m_keep; }
    // The folder stays after the run; `why` goes into the announcement ("--keep-data").
    void Keep(const char* why);
    // The one line that tells the user where the run's data is and what becomes of it.
    std::string Announcement() const;

private:
    std::string m_path;
    bool m_keep = false;
    std::string m_why;
};

} // namespace hostsupport
