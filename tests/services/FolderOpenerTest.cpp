// The file browser for a share bundle: started straight from PATH's absolute folders, with the folder as one
// argument, and never when no xdg-open is found.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/services/FolderShareSheet.h"

namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open that writes the argument it got next to itself.
void WriteOpener(const fs::path& dir) {
    fs::create_directories(dir);
    const fs::path script = dir / "xdg-open";
    // Shell built-ins only: PATH holds nothing else while it runs.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/opened\"\n";
    fs::permissions(script, fs::perms::owner_all);
}

std::string WaitForFile(const fs::path& path) {
    for (int i = 0; i < 200 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PathCase {
    const char* name;
    // Where the stand-in lies, relative to the test folder; PATH lists it as written here.
    const char* openerDir;
    bool relativeEntry;
    bool opens;
};

class FolderOpenerTest : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        root =
            fs::temp_directory_path() / ("qf-opener-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(root);
        fs::create_directories(root / "share folder");
        if (const char* path = std::getenv("PATH")) savedPath = path;
        savedCwd = fs::current_path();
    }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        fs::current_path(savedCwd);
        fs::remove_all(root);
        platform::SetLogQuiet(false);
    }

    fs::path root;
    std::string savedPath;
    fs::path savedCwd;
};

TEST_P(FolderOpenerTest, StartsOnlyAnOpenerFoundInAnAbsoluteFolder) {
    const PathCase& c = GetParam();
    std::string path = (root / "empty").string();
    if (c.openerDir) {
        WriteOpener(root / c.openerDir);
        path = c.relativeEntry ? std::string(c.openerDir) : (root / c.openerDir).string();
    }
    fs::current_path(root);
    ::setenv("PATH", path.c_str(), 1);
    platform::LogCapture log;
    // A relative folder name reaches the opener as an absolute path, so it cannot read as an option.
    EXPECT_EQ(platform::FolderShareSheet::OpenWithXdg("share folder"), c.opens);
    if (c.opens) {
        EXPECT_EQ(WaitForFile(root / c.openerDir / "opened"), (root / "share folder").string());
    } else {
        EXPECT_TRUE(log.Contains("there is no xdg-open"));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, FolderOpenerTest,
                         ::testing::Values(PathCase{"none_on_the_path", nullptr, false, false},
                                           PathCase{"relative_entry_ignored", "bin", true, false},
                                           PathCase{"absolute_entry", "bin", false, true}),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
