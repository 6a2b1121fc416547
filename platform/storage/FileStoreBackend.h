// Keeps the store in one JSON file, replaced atomically on each write with the previous file kept as a
// backup.
#pragma once

#include "platform/storage/StoreBackend.h"

#include <cstdio>
#include <string>

namespace platform {

// Files beside the store's file (say prefs.json):
//   prefs.json.tmp                     the write in progress; ignored when reading
//   prefs.json.bak                     the file as it was before the last write
//   prefs.json.unreadable-<unix time>  a file that is not a valid store, moved aside with an error log line
// A file that exists but cannot be read at all (no permission, an I/O error, a folder in its place) is not
// corrupt: it is left where it is and the backend turns read-only until the next Load.
class FileStoreBackend : public StoreBackend {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "prefs.json";

    explicit FileStoreBackend(std::string filePath);
    // A save still failing at the end says how many failed.
    ~FileStoreBackend() override;

    // The file, else its backup, else nothing. A missing file is no error; an invalid one is moved aside
    // (never overwritten later) and the backup is tried; one that cannot be read is left alone, the backup
    // tried, and the backend is read-only.
    StoreContents Load() override;
    // Creates the folder if needed; on failure the file on disk is left as it was. A failure logs one
    // error line; the same failure again is only counted, and the count shows once a save works again.
    bool Write(const StoreContents& contents) override;
    bool IsReadOnly() const override { return m_readOnly; }

    const std::string& FilePath() const { return m_filePath; }
    std::string TempPath() const { return m_filePath + ".tmp"; }
    std::string BackupPath() const { return m_filePath + ".bak"; }

protected:
    // The step that makes a written temporary file the store's file. Tests override it to stop
    // short, as a crash at that moment would.
    virtual bool MoveIntoPlace(const std::string& tempPath, const std::string& filePath);
    // fopen for reading, errno set on failure. Tests override it to meet the errors a root user never does.
    virtual std::FILE* OpenForReading(const std::string& path);

private:
    // Unreadable: not a valid store, moved aside. CannotRead: no permission, an I/O error, not a file.
    enum class ReadOutcome { Read, Missing, Unreadable, CannotRead };
    ReadOutcome ReadFile(const std::string& path, StoreContents& out);
    void KeepBackup();
    // Logs `why` unless it is the failure already reported, which is counted instead.
    void ReportWriteFailure(const std::string& why);

    std::string m_filePath;
    bool m_readOnly = false;
    std::string m_lastFailure;
    int m_failedWrites = 0;
};

} // namespace platform
