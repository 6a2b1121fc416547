// The file backend's safety rules: atomic replacement, backups, unreadable files moved aside, failures
// reported.
#include "platform/storage/FileStoreBackend.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StoreContentsJson.h"
#include "tests/platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using storage_test::ReadText;
using storage_test::WriteText;

// Meets a read error on the store's file: no permission, or an I/O error in the middle of reading (a
// folder opened as a file fails its reads so).
class FailingRead : public FileStoreBackend {
public:
    // The folder is opened only when the error is EIO. With any other error the open itself fails
    // and errno carries that value.
    FailingRead(std::string path, int error, std::string folder)
        : FileStoreBackend(std::move(path)), m_error(error), m_folder(std::move(folder)) {}

protected:
    std::FILE* OpenForReading(const std::string& path) override {
        // Only the store's main file fails. The backup still goes through the real open, which is
        // how the case with a backup can load "older".
        if (path != FilePath()) return FileStoreBackend::OpenForReading(path);
        // On systems such as Linux a folder can be opened for reading and only the first read
        // fails, so the backend gets a valid handle and meets the failure later, on a different
        // path from a refused open.
        if (m_error == EIO) return std::fopen(m_folder.c_str(), "rb");
        // Set just before the null return, as fopen would leave it: the test looks for the
        // system's text for this error, "Permission denied" for EACCES, in the log line.
        errno = m_error;
        return nullptr;
    }

private:
    int m_error;
    std::string m_folder;
};

// Dies, in effect, after the temporary file is written and before it replaces the store's file.
class CrashBeforeRename : public FileStoreBackend {
public:
    using FileStoreBackend::FileStoreBackend;

protected:
    // Touches neither path, so both the temporary file and the old store file stay on disk. The
    // process goes on, and the caller sees a failed save.
    bool MoveIntoPlace(const std::string&, const std::string&) override { return false; }
};

// Each test runs in its own temporary folder, and the two record helpers each build a new backend
// and store. Nothing carries over in memory between them, so what LoadRecord returns must have
// come from disk.
class FileStoreBackendTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_folder.Ok()); }

    // Saves one value the normal way, as an earlier run of the game would have.
    void SaveRecord(const std::string& record) {
        // Declared before the store that uses it, so it is destroyed after it.
        FileStoreBackend backend(m_path);
        KeyValueStore store(backend);
        store.SetString("userdata", record);
        // Inside a helper a fatal assertion leaves only the helper: the test is marked failed but
        // its remaining lines still run.
        ASSERT_TRUE(store.Save());
    }
    std::string LoadRecord() {
        FileStoreBackend backend(m_path);
        return KeyValueStore(backend).GetString("userdata", "<none>");
    }
    // Returns full paths of the entries whose names begin with the prefix, in no set order.
    // Calling rfind from position 0 can match only at the start, so "prefs.json.unreadable-" does
    // not pick up "prefs.json.bak.unreadable-" files. The data folder must exist, or the directory
    // iterator throws.
    std::vector<std::string> FilesNamed(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(fs::path(m_path).parent_path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }

    // Must stay above m_path, whose initialiser uses it: members are initialised in the order they
    // are declared.
    storage_test::TempFolder m_folder;
    // A folder that does not exist yet: the first save creates it.
    std::string m_path = m_folder / "data/prefs.json";
    // Also collects lines from the saves that set a test up, so tests clear it just before the
    // step whose lines they count.
    LogCapture m_log;
};

TEST_F(FileStoreBackendTest, SaveWritesTheFileAndKeepsThePreviousOneAsBackup) {
    SaveRecord("first");
    // The first save had no earlier file to keep, so there is no backup yet.
    EXPECT_FALSE(fs::exists(m_path + ".bak"));
    SaveRecord("second");

    StoreContents backup;
    ASSERT_TRUE(StoreContentsFromText(ReadText(m_path + ".bak"), backup));
    EXPECT_EQ(std::get<std::string>(backup.at("userdata")), "first");
    EXPECT_EQ(LoadRecord(), "second");
    EXPECT_FALSE(fs::exists(m_path + ".tmp"));
    // Covers the very first save too: creating the folder and finding no earlier file must pass
    // without a warning.
    EXPECT_EQ(m_log.Count(LogLevel::Error) + m_log.Count(LogLevel::Warning), 0);
}

TEST_F(FileStoreBackendTest, StoredFormIsStringsThenInts) {
    FileStoreBackend backend(m_path);
    // The input puts an int before the string, so the expected text shows the grouping by kind.
    // Comparing the whole text also pins down that no spaces are written and that a non-ASCII key
    // is stored as plain UTF-8, not as an escape.
    ASSERT_TRUE(backend.Write({{"b", 2}, {"a", std::string("x")}, {"ключ", 1}}));
    EXPECT_EQ(ReadText(m_path), R"({"strings":{"a":"x"},"ints":{"b":2,"ключ":1}})");
}

TEST_F(FileStoreBackendTest, CrashBeforeRenameLeavesTheOldRecordReadable) {
    SaveRecord("old");
    {
        CrashBeforeRename crashing(m_path);
        KeyValueStore store(crashing);
        store.SetString("userdata", "new");
        EXPECT_FALSE(store.Save());
    }
    // Shows that the save got as far as the temporary file. Without this check the test would also
    // pass if the save had failed earlier.
    ASSERT_TRUE(fs::exists(m_path + ".tmp"));
    EXPECT_EQ(LoadRecord(), "old");

    // The leftover temporary file does not get in the way of the next save.
    SaveRecord("newer");
    EXPECT_EQ(LoadRecord(), "newer");
}

TEST_F(FileStoreBackendTest, UnicodeThatIsNotUtf8IsSavedReplacedInsteadOfThrowing) {
    // The byte 0xFF can never occur in UTF-8. It comes back as the three bytes EF BF BD, the
    // replacement character U+FFFD, with the text on both sides kept.
    SaveRecord("bad \xff byte");
    EXPECT_EQ(LoadRecord(), "bad \xEF\xBF\xBD byte");
}

struct UnreadableCase {
    const char* name;
    std::string fileText;
    std::optional<std::string> backupText;
    std::string expectedRecord;
};

TEST_F(FileStoreBackendTest, UnreadableFileIsMovedAsideAndTheBackupOrNothingUsed) {
    const std::string goodBackup = R"({"strings":{"userdata":"from backup"},"ints":{}})";
    // The deeply nested text is well-formed JSON with a good "userdata" in it; its 100,000 levels
    // of brackets are what make it unreadable. The case with a bad "ints" also has a good record,
    // yet the whole file is rejected.
    const std::vector<UnreadableCase> cases = {
        {"cut short", R"({"strings":{"userdata":"x")", std::nullopt, "<none>"},
        {"empty file", "", std::nullopt, "<none>"},
        {"not an object", "[1,2]", std::nullopt, "<none>"},
        {"\"ints\" not an object", R"({"strings":{"userdata":"x"},"ints":[1]})", std::nullopt, "<none>"},
        {"nested too deep, backup good",
         R"({"strings":{"userdata":"x"},"extra":)" + std::string(100000, '[') + std::string(100000, ']') +
             "}",
         goodBackup, "from backup"},
        {"garbage, backup good", "\x01\x02garbage", goodBackup, "from backup"},
        {"garbage, backup bad too", "garbage", "also garbage", "<none>"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the files moved aside by the previous case; the check for exactly one such
        // file depends on it. The folder is then made by hand, since the files are planted without
        // a save.
        fs::remove_all(fs::path(m_path).parent_path());
        fs::create_directories(fs::path(m_path).parent_path());
        WriteText(m_path, c.fileText);
        if (c.backupText) WriteText(m_path + ".bak", *c.backupText);
        m_log.Clear();

        EXPECT_EQ(LoadRecord(), c.expectedRecord);

        const auto aside = FilesNamed("prefs.json.unreadable-");
        // Fatal because the next line indexes the first element.
        ASSERT_EQ(aside.size(), 1u);
        const std::string& mainAside = aside[0];
        EXPECT_EQ(ReadText(mainAside), c.fileText);
        // A backup was planted and still nothing loaded, so the backup must have been moved aside
        // as well. With "also garbage" this is true and one file is expected; with a good backup,
        // or none, it is false and the count is 0.
        const bool backupBad = c.backupText && c.expectedRecord == "<none>";
        EXPECT_EQ(FilesNamed("prefs.json.bak.unreadable-").size(), backupBad ? 1u : 0u);
        // Loading from the backup does not put a new main file in place; the path stays vacant
        // until the next save.
        EXPECT_FALSE(fs::exists(m_path));
        EXPECT_TRUE(m_log.Contains(LogLevel::Error, m_path + " could not be read"));
        EXPECT_TRUE(m_log.Contains(LogLevel::Error, mainAside));
        if (c.expectedRecord == "from backup") {
            EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "backup"));
        }

        // What was moved aside stays as it was through the next save.
        SaveRecord("after");
        EXPECT_EQ(ReadText(mainAside), c.fileText);
        EXPECT_EQ(LoadRecord(), "after");
    }
}

TEST_F(FileStoreBackendTest, MissingFileIsEmptyWithoutComplaintUnlessABackupIsThere) {
    // Not even the data folder exists at this point. That is the ordinary first run, so nothing
    // may be logged.
    EXPECT_EQ(LoadRecord(), "<none>");
    EXPECT_TRUE(m_log.Lines().empty());

    SaveRecord("first");
    SaveRecord("second");
    fs::remove(m_path);
    // Two saves left "first" in the backup and "second" in the file just removed, so the player
    // gets the record from one save earlier, with a warning that names the backup.
    EXPECT_EQ(LoadRecord(), "first");
    EXPECT_TRUE(m_log.Contains(LogLevel::Warning, m_path + ".bak"));
}

TEST_F(FileStoreBackendTest, WriteFailureIsReportedAndValuesStayInMemory) {
    struct Case {
        const char* name;
        std::string path;
        std::string blocker;
        bool blockerIsFolder;
    };
    // A plain file named "b" stands where the folder "b" is needed, so the folder cannot be
    // created and the save has nowhere to write.
    const std::vector<Case> cases = {
        {"the folder's path is a file", m_folder / "b/prefs.json", m_folder / "b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.blockerIsFolder)
            fs::create_directories(c.blocker);
        else
            WriteText(c.blocker, "in the way");
        m_log.Clear();

        FileStoreBackend backend(c.path);
        KeyValueStore store(backend);
        store.SetInt("coins", 30);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetInt("coins"), 30);
        EXPECT_GE(m_log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(m_log.Contains(LogLevel::Error, "nothing saved"));
    }
}

// A store's file that exists but cannot be read may hold good progress: it is neither moved aside nor
// written over, and the session plays on in memory, from the backup when there is one.
TEST_F(FileStoreBackendTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    // The logged text must appear in the single error line. An error of 0 uses the real backend,
    // because a folder in the file's place fails without any help.
    struct Case {
        const char* name;
        int error; // 0: a folder stands in the file's place
        bool withBackup;
        const char* logged;
    };
    const Case cases[] = {
        {"no permission", EACCES, false, "Permission denied"},
        {"no permission, backup there", EACCES, true, "Permission denied"},
        {"an I/O error while reading", EIO, false, "cannot be read"},
        {"a folder in its place", 0, false, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(fs::path(m_path).parent_path());
        // Two saves are needed to get both files: "older" ends up in the backup and "progress" in
        // the main file.
        SaveRecord("older");
        SaveRecord("progress");
        if (!c.withBackup) fs::remove(m_path + ".bak");
        if (c.error == 0) {
            fs::remove(m_path);
            fs::create_directories(m_path);
        }
        const std::string before = c.error == 0 ? std::string() : ReadText(m_path);
        m_log.Clear();

        std::unique_ptr<FileStoreBackend> backend =
            c.error == 0 ? std::make_unique<FileStoreBackend>(m_path)
                         : std::make_unique<FailingRead>(m_path, c.error, m_folder.Path());
        KeyValueStore store(*backend);
        EXPECT_EQ(store.GetString("userdata", "<none>"), c.withBackup ? "older" : "<none>");
        EXPECT_TRUE(store.IsReadOnly());
        // With exactly one error line, the two checks that follow describe the same line: it gives
        // both the cause and the path.
        EXPECT_EQ(m_log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(m_log.Contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(m_log.Contains(LogLevel::Error, m_path));

        store.SetString("userdata", "this session");
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetString("userdata"), "this session");
        // The one line dates from loading; the refused save adds none.
        EXPECT_EQ(m_log.Count(LogLevel::Error), 1) << "said once, not at every save";
        EXPECT_TRUE(FilesNamed("prefs.json.unreadable-").empty());
        if (c.error != 0) {
            EXPECT_EQ(ReadText(m_path), before);
            // LoadRecord uses a plain backend, so the simulated fault is gone and the main file
            // wins over the backup again.
            EXPECT_EQ(LoadRecord(), "progress") << "readable again, it is all there";
        } else {
            EXPECT_TRUE(fs::is_directory(m_path));
        }
        // The refused save leaves no temporary file behind either.
        EXPECT_FALSE(fs::exists(m_path + ".tmp"));
    }
}

// One bad member of the store costs that key alone: the others load, the file stays, a line names the key.
TEST_F(FileStoreBackendTest, OneBadValueFallsBackForItsKeyAlone) {
    // Both texts are spliced in directly after an existing member, so a non-empty one starts with
    // its own comma.
    struct Case {
        const char* name;
        std::string strings;             // members after "userdata"
        std::string ints;                // members after "coins"
        const char* key;                 // named in the error line
        std::optional<StoreValue> value; // what the key reads as, if anything
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // The two out-of-range numbers lie outside a 32-bit int, -2147483649 by just one. Bad bytes
    // are replaced one by one: the cut-off E2 82 gives two replacement characters and the
    // surrogate ED A0 80 gives three, while the closing quote survives. Some literals are split
    // because a hex escape would otherwise swallow the "c" that follows as another digit.
    const std::vector<Case> cases = {
        {"int out of range", "", R"(,"lives":9999999999)", "lives", std::nullopt},
        {"negative int out of range", "", R"(,"lives":-2147483649)", "lives", std::nullopt},
        {"text where an int belongs", "", R"(,"lives":"ten")", "lives", std::nullopt},
        {"a fraction where an int belongs", "", R"(,"lives":2.5)", "lives", std::nullopt},
        {"an int where text belongs", R"(,"nick":5)", "", "nick", std::nullopt},
        {"an array where text belongs", R"(,"nick":[["a"],{"b":"c"}])", "", "nick", std::nullopt},
        {"a key of both kinds", R"(,"nick":"a")", R"(,"nick":1)", "nick", StoreValue(std::string("a"))},
        {"a byte that is not UTF-8",
         ",\"nick\":\"ab\xFF"
         "cd\"",
         "", "nick", StoreValue("ab" + fffd + "cd")},
        {"a cut-off sequence before the quote", ",\"nick\":\"ab\xE2\x82\"", "", "nick",
         StoreValue("ab" + fffd + fffd)},
        {"an encoded surrogate", ",\"nick\":\"\xED\xA0\x80\"", "", "nick", StoreValue(fffd + fffd + fffd)},
        {"a key that is not UTF-8",
         ",\"ni\xC0"
         "ck\":\"a\"",
         "", "ni", StoreValue(std::string("a"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(fs::path(m_path).parent_path());
        fs::create_directories(fs::path(m_path).parent_path());
        const std::string text =
            R"({"strings":{"userdata":"rec")" + c.strings + R"(},"ints":{"coins":30)" + c.ints + "}}";
        WriteText(m_path, text);
        m_log.Clear();

        FileStoreBackend backend(m_path);
        KeyValueStore store(backend);
        EXPECT_EQ(store.GetString("userdata"), "rec");
        EXPECT_EQ(store.GetInt("coins"), 30);
        EXPECT_EQ(m_log.Count(LogLevel::Error), 1);
        // Only the opening quote and the start of the key are matched, since the key with the bad
        // byte continues after "ni" with a replacement character.
        EXPECT_TRUE(m_log.Contains(LogLevel::Error, std::string("\"") + c.key));
        EXPECT_FALSE(store.IsReadOnly());
        EXPECT_TRUE(FilesNamed("prefs.json.unreadable-").empty());
        // Loading repairs values in memory only; the file keeps its exact bytes.
        EXPECT_EQ(ReadText(m_path), text);
        std::optional<StoreValue> found;
        // Searches by exclusion because a repaired key is no longer spelled as in the file. If the
        // bad member was dropped, nothing is found and the result stays empty. For a key of both
        // kinds the string "a" wins over the int 1.
        for (const auto& [key, value] : store.Contents())
            if (key != "userdata" && key != "coins") found = value;
        EXPECT_EQ(found, c.value);
    }
}

// A folder that cannot be written stays so for a whole session: one error line, then a count, and a save
// that works again says how many were lost and clears the state.
TEST_F(FileStoreBackendTest, RepeatedWriteFailuresAreCountedNotRepeated) {
    const std::string blocker = m_folder / "c";
    WriteText(blocker, "in the way");
    FileStoreBackend backend(m_folder / "c/prefs.json");
    KeyValueStore store(backend);
    m_log.Clear();
    for (int i = 1; i <= 5; ++i) {
        store.SetInt("coins", i);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.failedSaves(), i);
    }
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "nothing saved"));

    fs::remove(blocker);
    // No value is set again here: what the failed saves could not write is still in the store and
    // goes out now.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.failedSaves(), 0);
    EXPECT_TRUE(m_log.Contains(LogLevel::Info, "saved again after 5 failed saves"));

    // A new failure after the recovery is news again.
    fs::remove_all(m_folder / "c");
    WriteText(blocker, "in the way again");
    m_log.Clear();
    // Nothing changed since the good save, yet the call must still fail: an unchanged store does
    // not count as saved without writing.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace platform
