// The log file: every level written word for word, and a size bound with one older file kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/log/LogFile.h"

namespace {

namespace fs = std::filesystem;
using platform::LogFile;
using platform::LogLevel;

// Gives each test an empty folder of its own, with the test name in its path so that tests do not
// find each other's logs.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("qf-logfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run must go first: Open appends to an existing log, and one
        // test counts the files in the folder.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A file that cannot be opened reads as an empty string, so a search for expected text then
    // fails instead of throwing.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_dir;
};

TEST_F(LogFileTest, KeepsEveryLevelWordForWord) {
    LogFile file;
    ASSERT_TRUE(file.Open((m_dir / "quillfen.log").string()));
    file.Write(LogLevel::Debug, "Banner AdmobAdController2: HideBanner");
    file.Write(LogLevel::Info, "No fill");
    file.Write(LogLevel::Warning, "storage: a warning");
    file.Write(LogLevel::Error, "storage: could not write x (Read-only file system); nothing saved");
    // Closed before the file is read back, so the check does not depend on what is still buffered.
    file.Close();
    const std::string text = Read(m_dir / "quillfen.log");
    // Each expected text runs from the level tag to the newline, so an altered, cut or joined line
    // is not found. What stands before the tag is left open.
    for (const char* expected :
         {"[debug] Banner AdmobAdController2: HideBanner\n", "[info] No fill\n",
          "[warn] storage: a warning\n",
          "[error] storage: could not write x (Read-only file system); nothing saved\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST_F(LogFileTest, StaysWithinItsBoundKeepingOneOlderFile) {
    const fs::path path = m_dir / "quillfen.log";
    constexpr long BOUND = 4096;
    LogFile file;
    ASSERT_TRUE(file.Open(path.string(), BOUND));
    // With its number and tag each line takes over 100 bytes, so 1000 lines make more than 100,000
    // bytes against a bound of 4096. The file has to rotate many times, not just once.
    const std::string line(100, 'x');
    for (int i = 0; i < 1000; ++i) {
        const std::string numbered = std::to_string(i) + " " + line;
        file.Write(LogLevel::Info, numbered.c_str());
    }
    file.Close();
    ASSERT_TRUE(fs::exists(path));
    ASSERT_TRUE(fs::exists(m_dir / "quillfen.log.1"));
    // The bound holds for each file by itself, so the two together may take up to 8192 bytes.
    EXPECT_LE(static_cast<long>(fs::file_size(path)), BOUND);
    EXPECT_LE(static_cast<long>(fs::file_size(m_dir / "quillfen.log.1")), BOUND);
    // No third file: the bound covers the whole folder's share of log.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);
    // The newest line is in the current file, and the lines continue across the rotation.
    EXPECT_NE(Read(path).find("] 999 " + line), std::string::npos);
    EXPECT_EQ(Read(path).find("] 0 " + line), std::string::npos);
}

// Both lines fit the 2048 bytes alone but not together: 1500 + 1000 is 2500. If Open did not count
// the bytes already in the file, the second line would be appended and break the bound.
TEST_F(LogFileTest, AReopenedFileAppendsAndCountsWhatIsThere) {
    const fs::path path = m_dir / "quillfen.log";
    constexpr long BOUND = 2048;
    {
        // This log is never closed by hand: leaving the block ends it, and its line must be on
        // disk before the same path is opened again.
        LogFile file;
        ASSERT_TRUE(file.Open(path.string(), BOUND));
        const std::string line(1500, 'a');
        file.Write(LogLevel::Info, line.c_str());
    }
    LogFile file;
    ASSERT_TRUE(file.Open(path.string(), BOUND));
    const std::string line(1000, 'b');
    file.Write(LogLevel::Info, line.c_str());
    file.Close();
    // The second run's line did not fit beside the first: the first moved to the older file.
    EXPECT_NE(Read(m_dir / "quillfen.log.1").find(std::string(1500, 'a')), std::string::npos);
    EXPECT_LE(static_cast<long>(fs::file_size(path)), BOUND);
}

// Open does not create missing folders but returns false, and a Write after that must be harmless.
TEST(LogFileOpen, AFolderThatIsNotThereIsRefused) {
    LogFile file;
    EXPECT_FALSE(file.Open("/nonexistent-qf-folder/deeper/quillfen.log"));
    file.Write(LogLevel::Error, "goes nowhere, and does not crash");
}

// The default sink as a host sets it up: the file gets everything, the terminal warnings and errors, once.
TEST_F(LogFileTest, TheTerminalShowsWarningsOnceWhileTheFileHasEverything) {
    const fs::path path = m_dir / "quillfen.log";
    // The terminal level is shared by the whole process, so it is put back afterwards for the
    // tests that follow.
    const platform::LogLevel before = platform::TerminalLevel();
    platform::SetTerminalLevel(LogLevel::Warning);
    ASSERT_TRUE(platform::OpenLogFile(path.string()));
    ::testing::internal::CaptureStderr();
    platform::LogDebug("a debug line");
    platform::Log("No fill");
    for (int i = 0; i < 3; ++i)
        platform::LogWarning("Local: the same warning");
    platform::LogError("storage: an error");
    // Closed while stderr is still captured. The first warning shows at once and the two repeats
    // are held back, so their count appears only after the error, and it has to be out before the
    // capture ends.
    platform::CloseLogFile();
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    platform::SetTerminalLevel(before);
    EXPECT_EQ(terminal, "[warn] Local: the same warning\n[error] storage: an error\n"
                        "[warn] Local: the same warning (repeated 2 times)\n");
    const std::string file = Read(path);
    EXPECT_NE(file.find("[debug] a debug line"), std::string::npos);
    EXPECT_NE(file.find("[info] No fill"), std::string::npos);
    EXPECT_NE(file.find("[error] storage: an error"), std::string::npos);
}

// Verbose wins over the word: true with "error" still gives Debug. Without verbose, a null or
// empty word means Warning, and so does an unrecognised one such as "loud", which alone sets the
// unknown flag.
TEST(LogLevelFor, VerboseAndQfLog) {
    struct Case {
        bool verbose;
        const char* qfLog;
        LogLevel level;
        bool unknown;
    };
    for (const Case& c :
         {Case{false, nullptr, LogLevel::Warning, false}, Case{false, "", LogLevel::Warning, false},
          Case{true, nullptr, LogLevel::Debug, false}, Case{true, "error", LogLevel::Debug, false},
          Case{false, "debug", LogLevel::Debug, false}, Case{false, "info", LogLevel::Info, false},
          Case{false, "warn", LogLevel::Warning, false}, Case{false, "error", LogLevel::Error, false},
          Case{false, "loud", LogLevel::Warning, true}}) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails the check.
        bool unknown = !c.unknown;
        EXPECT_EQ(platform::TerminalLevelFor(c.verbose, c.qfLog, &unknown), c.level)
            << (c.qfLog ? c.qfLog : "-");
        EXPECT_EQ(unknown, c.unknown) << (c.qfLog ? c.qfLog : "-");
    }
}

} // namespace
