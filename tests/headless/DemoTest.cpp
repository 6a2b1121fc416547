// The demo as a user runs it: warnings and errors on stderr (a broken ad configuration is named), the
// summary alone on stdout, and its scratch data folder gone at the end.
#include "app/headless/Demo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless/HeadlessOptions.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace headless {
namespace {

namespace fs = std::filesystem;

TEST(Demo, ABrokenAdConfigurationIsNamedOnStderrAndStdoutKeepsTheJson) {
    const fs::path assets = fs::temp_directory_path() / "qf-demo-broken-assets";
    fs::remove_all(assets);
    fs::copy(QF_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    std::ofstream(assets / "ads.json", std::ios::trunc) << "";

    HeadlessOptions options;
    options.command = HeadlessOptions::Command::Demo;
    options.assetsDir = assets.string();
    options.seconds = 1.0f;
    options.json = true;
    const platform::LogLevel before = platform::TerminalLevel();
    platform::SetTerminalLevel(platform::LogLevel::Warning);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = RunDemo(options);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    platform::SetTerminalLevel(before);
    platform::Camera::main = nullptr;
    fs::remove_all(assets);

    EXPECT_EQ(status, 0);
    EXPECT_NE(err.find("[error] " + (assets / "ads.json").string() + ": not JSON"), std::string::npos) << err;
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), '{') << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line of JSON and nothing else: " << out;
    // The scratch folder it announced is gone.
    const std::string marker = "its data is in ";
    const std::size_t at = err.find(marker);
    ASSERT_NE(at, std::string::npos) << err;
    const std::size_t from = at + marker.size();
    const std::string folder = err.substr(from, err.find(' ', from) - from);
    EXPECT_FALSE(folder.empty());
    EXPECT_FALSE(fs::exists(folder)) << folder;
}

} // namespace
} // namespace headless
