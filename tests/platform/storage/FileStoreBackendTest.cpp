// The file backend's safety rules: atomic replacement, backups, unreadable files moved aside, failures
// reported.
#include "platform/storage/FileStoreBackend.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StoreContentsJson.h"
#include "tests/platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace platform {
namespace {

namespace fs = std::filesystem;
using storage_test::ReadText;
using storage_test::WriteText;

// Dies, in effect, after the temporary file is written and before it replaces the store's file.
class CrashBeforeRename : public FileStoreBackend {
public:
    using FileStoreBackend::FileStoreBackend;

protected:
    bool MoveIntoPlace(const std::string&, const std::string&) override { return false; }
};

class FileStoreBackendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.Ok()); }

    // Saves one value the normal way, as an earlier run of the game would have.
    void SaveRecord(const std::string& record) {
        FileStoreBackend backend(m_path);
        KeyValueStore store(backend);
        store.SetString("userdata", record);
        ASSERT_TRUE(store.Save());
    }
    std::string LoadRecord() {
        FileStoreBackend backend(m_path);
        return KeyValueStore(backend).GetString("userdata", "<none>");
    }
    std::vector<std::string> FilesNamed(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(fs::path(m_path).parent_path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }

    storage_test::TempFolder m_folder;
    // A folder that does not exist yet: the first save creates it.
    std::string m_path = m_folder / "data/prefs.json";
    LogCapture m_log;
};

TEST_F(FileStoreBackendTest, SaveWritesTheFileAndKeepsThePreviousOneAsBackup) {
    SaveRecord("first");
    EXPECT_FALSE(fs::exists(m_path + ".bak"));
    SaveRecord("second");

    StoreContents backup;
    ASSERT_TRUE(StoreContentsFromText(ReadText(m_path + ".bak"), backup));
    EXPECT_EQ(std::get<std::string>(backup.at("userdata")), "first");
    EXPECT_EQ(LoadRecord(), "second");
    EXPECT_FALSE(fs::exists(m_path + ".tmp"));
    EXPECT_EQ(m_log.Count(LogLevel::Error) + m_log.Count(LogLevel::Warning), 0);
}

TEST_F(FileStoreBackendTest, StoredFormIsStringsThenInts) {
    FileStoreBackend backend(m_path);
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
    ASSERT_TRUE(fs::exists(m_path + ".tmp"));
    EXPECT_EQ(LoadRecord(), "old");

    // The leftover temporary file does not get in the way of the next save.
    SaveRecord("newer");
    EXPECT_EQ(LoadRecord(), "newer");
}

TEST_F(FileStoreBackendTest, UnicodeThatIsNotUtf8IsSavedReplacedInsteadOfThrowing) {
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
    const std::vector<UnreadableCase> cases = {
        {"cut short", R"({"strings":{"userdata":"x")", std::nullopt, "<none>"},
        {"empty file", "", std::nullopt, "<none>"},
        {"not an object", "[1,2]", std::nullopt, "<none>"},
        {"string where an int belongs", R"({"ints":{"coins":"ten"}})", std::nullopt, "<none>"},
        {"int out of range", R"({"ints":{"coins":9999999999}})", std::nullopt, "<none>"},
        {"key both kinds", R"({"strings":{"k":"a"},"ints":{"k":1}})", std::nullopt, "<none>"},
        {"garbage, backup good", "\x01\x02garbage", goodBackup, "from backup"},
        {"garbage, backup bad too", "garbage", "also garbage", "<none>"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(fs::path(m_path).parent_path());
        fs::create_directories(fs::path(m_path).parent_path());
        WriteText(m_path, c.fileText);
        if (c.backupText) WriteText(m_path + ".bak", *c.backupText);
        m_log.Clear();

        EXPECT_EQ(LoadRecord(), c.expectedRecord);

        const auto aside = FilesNamed("prefs.json.unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        const std::string& mainAside = aside[0];
        EXPECT_EQ(ReadText(mainAside), c.fileText);
        const bool backupBad = c.backupText && c.expectedRecord == "<none>";
        EXPECT_EQ(FilesNamed("prefs.json.bak.unreadable-").size(), backupBad ? 1u : 0u);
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
    EXPECT_EQ(LoadRecord(), "<none>");
    EXPECT_TRUE(m_log.Lines().empty());

    SaveRecord("first");
    SaveRecord("second");
    fs::remove(m_path);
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
    const std::vector<Case> cases = {
        {"the file's path is a folder", m_folder / "a/prefs.json", m_folder / "a/prefs.json", true},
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
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.failedSaves(), 0);
    EXPECT_TRUE(m_log.Contains(LogLevel::Info, "saved again after 5 failed saves"));

    // A new failure after the recovery is news again.
    fs::remove_all(m_folder / "c");
    WriteText(blocker, "in the way again");
    m_log.Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace platform
