// The file store backend: strict reading with fallbacks, and write-fsync-rename writing.
#include "platform/storage/FileStoreBackend.h"

#include "platform/log/Log.h"
#include "platform/storage/StoreContentsJson.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// stat follows symbolic links, so a link to a folder counts as a folder. When nothing can be
// looked up at the path, the answer is simply false.
bool IsDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// lstat looks at the name itself, so a symbolic link whose target is gone still counts as taken.
bool Exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Purely textual: "prefs.json" gives ".", "/prefs.json" gives "/", and "/a/b/prefs.json" gives
// "/a/b".
std::string ParentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p; true when the folder exists afterwards.
bool MakeFolders(const std::string& folder) {
    if (folder.empty() || IsDirectory(folder)) return true;
    const std::string parent = ParentOf(folder);
    // Parents are made first, because mkdir creates one level at a time. "/" and "." are their own
    // parents, which is what ends the recursion.
    if (parent != folder && !MakeFolders(parent)) return false;
    // EEXIST is success if a folder is there now, for example when another process made it after
    // the check above. A plain file at that path still fails.
    return ::mkdir(folder.c_str(), 0755) == 0 || (errno == EEXIST && IsDirectory(folder));
}

bool ReadWhole(std::FILE* file, std::string& out) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
    // After a failure, out may hold part of the file.
    return !std::ferror(file);
}

// Writes, flushes and fsyncs, so the bytes are on the disk before anything is renamed.
bool WriteSynced(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The call stands before "&& ok" so that it runs even when an earlier step failed; the same
    // order below makes sure the file gets closed.
    ok = std::fflush(file) == 0 && ok;
    // fsync acts on the descriptor and knows nothing of stdio's buffer, so it has to follow the
    // fflush.
    ok = ::fsync(::fileno(file)) == 0 && ok;
    const int savedErrno = errno;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) errno = savedErrno;
    return ok;
}

// The source is read whole before the target is opened, so a failed read leaves the target
// untouched.
bool CopyFile(const std::string& from, const std::string& to) {
    std::FILE* file = std::fopen(from.c_str(), "rb");
    if (!file) return false;
    std::string text;
    const bool read = ReadWhole(file, text);
    std::fclose(file);
    return read && WriteSynced(to, text);
}

// So that a rename survives a power cut; some file systems cannot, which is no error.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A name not taken yet; two failures in one second get -2, -3...
std::string AsideName(const std::string& path) {
    const std::string base =
        path + ".unreadable-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    // Tries the plain name first, then "-2" and so on; the bound on n keeps the search from
    // running endlessly.
    for (int n = 2; Exists(name) && n < 1000; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

void MoveAside(const std::string& path, const std::string& reason) {
    const std::string aside = AsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        LogError("storage: %s could not be read (%s); moved it to %s", path.c_str(), reason.c_str(),
                 aside.c_str());
    else
        LogError("storage: %s could not be read (%s), nor moved to %s (%s)", path.c_str(), reason.c_str(),
                 aside.c_str(), std::strerror(errno));
}

} // namespace

FileStoreBackend::FileStoreBackend(std::string filePath) : m_filePath(std::move(filePath)) {}

// Sorts each failure by what may be done with the file afterwards: Missing and Unreadable leave
// the store writable, while CannotRead makes Load turn it read-only.
FileStoreBackend::ReadOutcome FileStoreBackend::ReadFile(const std::string& path, StoreContents& out) {
    if (IsDirectory(path)) {
        LogError("storage: %s is a folder, not a file; it is left alone and nothing is saved this session",
                 path.c_str());
        return ReadOutcome::CannotRead;
    }
    std::FILE* file = OpenForReading(path);
    // ENOTDIR: a file sits where a folder of the path should be, so this file cannot exist either.
    if (!file && (errno == ENOENT || errno == ENOTDIR)) return ReadOutcome::Missing;
    std::string text;
    // Without a file, errno still comes from the open. The log line comes before fclose, which
    // could change errno.
    if (!file || !ReadWhole(file, text)) {
        // The bytes may be a good record we were only kept from reading: never moved aside or written over.
        LogError("storage: %s cannot be read (%s); it is left where it is, and this session's progress is "
                 "kept in memory only",
                 path.c_str(), std::strerror(errno));
        if (file) std::fclose(file);
        return ReadOutcome::CannotRead;
    }
    std::fclose(file);
    std::string reason;
    if (StoreContentsFromText(text, out, &reason)) return ReadOutcome::Read;
    MoveAside(path, reason);
    return ReadOutcome::Unreadable;
}

// Starts writable again on each call, so a file that has become readable since the last Load lifts
// the read-only state. The backup is not looked at when the main file reads well.
StoreContents FileStoreBackend::Load() {
    m_readOnly = false;
    StoreContents contents;
    const ReadOutcome main = ReadFile(m_filePath, contents);
    if (main == ReadOutcome::Read) return contents;

    const ReadOutcome backup = ReadFile(BackupPath(), contents);
    // Writing would replace the file (or, later, the backup) that could not be read.
    m_readOnly = main == ReadOutcome::CannotRead || backup == ReadOutcome::CannotRead;
    if (backup == ReadOutcome::Read) {
        LogWarning("storage: using the backup %s (%zu values) since %s was %s", BackupPath().c_str(),
                   contents.size(), m_filePath.c_str(),
                   main == ReadOutcome::Missing ? "missing" : "unusable");
        return contents;
    }
    // A missing file with no backup is an ordinary first start and gets no warning here. In the
    // read-only case ReadFile has already logged the error.
    if (main != ReadOutcome::Missing && !m_readOnly)
        LogWarning("storage: no usable backup of %s; starting with no saved values", m_filePath.c_str());
    return {};
}

// The old backup has to go first, since link refuses an existing name. The store's file stays in
// place meanwhile, so a crash here still leaves a record to load. The link keeps the old contents
// because the later rename gives the file name to the new file without touching the old one's
// bytes. A failure only warns, and the save goes on.
void FileStoreBackend::KeepBackup() {
    const std::string backup = BackupPath();
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        LogWarning("storage: could not replace the backup %s (%s)", backup.c_str(), std::strerror(errno));
        return;
    }
    // A hard link costs nothing; file systems without links get a copy.
    if (::link(m_filePath.c_str(), backup.c_str()) != 0 && !CopyFile(m_filePath, backup))
        LogWarning("storage: could not keep the backup %s (%s)", backup.c_str(), std::strerror(errno));
}

std::FILE* FileStoreBackend::OpenForReading(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}

// rename swaps the name in one step, so a reader finds either the old file or the new one. The
// folder is synced afterwards because the new name is recorded there, not in the file.
bool FileStoreBackend::MoveIntoPlace(const std::string& tempPath, const std::string& filePath) {
    if (std::rename(tempPath.c_str(), filePath.c_str()) != 0) return false;
    SyncFolder(ParentOf(filePath));
    return true;
}

FileStoreBackend::~FileStoreBackend() {
    // A single failure has already had its own line from ReportWriteFailure. The count restarts at
    // each successful save, so it covers just the unbroken run at the end.
    if (m_failedWrites > 1)
        LogError("storage: the last %d saves of %s failed; the progress since then is lost", m_failedWrites,
                 m_filePath.c_str());
}

void FileStoreBackend::ReportWriteFailure(const std::string& why) {
    ++m_failedWrites;
    // The text includes the path and the system's error, so a new cause is logged even in the
    // middle of a run. Three saves failing on the same full disk give one line and a count of 3.
    if (why == m_lastFailure) return;
    m_lastFailure = why;
    LogError("%s", why.c_str());
}

// The order protects the old record: the new contents are complete and synced in the temporary
// file before the backup or the store's file is touched.
bool FileStoreBackend::Write(const StoreContents& contents) {
    if (m_readOnly) return false;
    const std::string folder = ParentOf(m_filePath);
    if (!MakeFolders(folder)) {
        // errno is copied first, because building the message may allocate and change it.
        const int err = errno;
        ReportWriteFailure("storage: could not create the folder " + folder + " (" + std::strerror(err) +
                           "); nothing saved");
        return false;
    }
    const std::string temp = TempPath();
    if (!WriteSynced(temp, StoreContentsToText(contents))) {
        const int err = errno;
        ReportWriteFailure("storage: could not write " + temp + " (" + std::strerror(err) +
                           "); nothing saved");
        ::unlink(temp.c_str());
        return false;
    }
    // With no file to keep, the existing backup stays. So after Load fell back on the backup
    // because the file was missing, the first save leaves that backup alone and the second
    // replaces it.
    const bool hadFile = Exists(m_filePath) && !IsDirectory(m_filePath);
    if (hadFile) KeepBackup();
    if (!MoveIntoPlace(temp, m_filePath)) {
        // The temporary file is kept: it holds the values that could not be saved.
        const int err = errno;
        ReportWriteFailure("storage: could not move " + temp + " over " + m_filePath + " (" +
                           std::strerror(err) + "); nothing saved");
        return false;
    }
    if (m_failedWrites > 0)
        Log("storage: %s saved again after %d failed saves", m_filePath.c_str(), m_failedWrites);
    m_failedWrites = 0;
    m_lastFailure.clear();
    return true;
}

} // namespace platform
