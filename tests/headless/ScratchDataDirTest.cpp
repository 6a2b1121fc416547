// A scripted run's own data folder: fresh, announced in one line, and removed at the end unless kept.
#include "app/support/ScratchDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace hostsupport {
namespace {

namespace fs = std::filesystem;

// The folder's lifetime is the inner block: the constructor makes it, and the destructor at the
// closing brace removes it with the nested folder and both files.
TEST(ScratchDataDir, IsFreshAndGoesWithEverythingInItAtTheEnd) {
    // Declared outside the block because the name is still needed once `scratch` is gone.
    std::string path;
    {
        ScratchDataDir scratch(false);
        path = scratch.path();
        // Stops the test here, since an empty path would turn the writes below into "/screenshots"
        // and "/prefs.json" at the root.
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_TRUE(fs::is_empty(path));
        fs::create_directories(path + "/screenshots");
        // Each temporary stream closes at the end of its statement, so the data is on disk before
        // the folder is removed.
        std::ofstream(path + "/prefs.json") << "{}";
        std::ofstream(path + "/quillfen.log") << "a line\n";
        const std::string line = scratch.Announcement();
        EXPECT_NE(line.find(path), std::string::npos);
        EXPECT_NE(line.find("removed at the end"), std::string::npos);
        EXPECT_NE(line.find("--keep-data"), std::string::npos);
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(ScratchDataDir, TwoRunsNeverShareAFolder) {
    // Both objects are alive together, so the second cannot simply reuse a name the first has
    // given up.
    ScratchDataDir a(false);
    ScratchDataDir b(false);
    EXPECT_NE(a.path(), b.path());
}

TEST(ScratchDataDir, AKeptFolderStaysAndSaysWhy) {
    const struct {
        bool keepData;
        const char* keepWhy;
        const char* says;
    } cases[] = {{true, nullptr, "kept: --keep-data"}, {false, "it holds the screenshots", "kept: it holds"}};
    for (const auto& c : cases) {
        std::string path;
        {
            ScratchDataDir scratch(c.keepData);
            // The second way to keep a folder: the constructor was told `false`, and the reason
            // given here ends up in the announcement.
            if (c.keepWhy) scratch.Keep(c.keepWhy);
            path = scratch.path();
            EXPECT_NE(scratch.Announcement().find(c.says), std::string::npos) << scratch.Announcement();
        }
        EXPECT_TRUE(fs::is_directory(path)) << c.says;
        // A kept folder outlives its object, so the test has to clear it away itself.
        fs::remove_all(path);
    }
}

TEST(ScratchDataDir, ItsPlaceFollowsTmpdir) {
    // Worked out before TMPDIR changes, because temp_directory_path() reads that variable too.
    const fs::path base = fs::temp_directory_path() / "qf-scratch-tmpdir";
    fs::create_directories(base);
    const char* saved = std::getenv("TMPDIR");
    // Copied at once, since setenv may invalidate the pointer getenv returned; nullopt tells "was
    // not set" from "was set to nothing".
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TMPDIR", base.c_str(), 1);
    {
        ScratchDataDir scratch(false);
        EXPECT_EQ(fs::path(scratch.path()).parent_path(), base);
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit a
    // folder that is deleted below.
    if (previous)
        setenv("TMPDIR", previous->c_str(), 1);
    else
        unsetenv("TMPDIR");
    fs::remove_all(base);
}

} // namespace
} // namespace hostsupport
