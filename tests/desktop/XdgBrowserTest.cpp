// The desktop's system browser hands a link to xdg-open as one argument, never through a shell, and
// starts nothing for a refused link.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "app/desktop/DesktopServices.h"
#include "platform/log/Log.h"

namespace desktop {
namespace {

// A stand-in xdg-open first on PATH that writes the argument it was given to a file.
class XdgBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // string literal.
        char dir[] = "/tmp/qf-xdg-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        const std::string script = m_dir + "/xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before anything runs it. The script writes to opened.tmp and then renames it within the
        // same directory, so Received() can't see a half-written answer. One argument "a b" gives
        // "1|a b"; split in two it would give "2|a".
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << m_dir
                              << "/opened.tmp\"\nmv \"" << m_dir << "/opened.tmp\" \"" << m_dir
                              << "/opened\"\n";
        chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        // Copied before setenv below, which may invalidate the pointer getenv returned.
        m_oldPath = path ? path : "";
        setenv("PATH", (m_dir + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        std::filesystem::remove_all(m_dir);
    }

    // What the stand-in received ("<argument count>|<first argument>"), or empty after a while.
    std::string Received() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < giveUp) {
            // The launched script runs on its own time, so the file is polled for until the rename
            // makes it appear.
            std::ifstream in(m_dir + "/opened");
            if (in) {
                std::stringstream ss;
                ss << in.rdbuf();
                return ss.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return "";
    }

    std::string m_dir;
    std::string m_oldPath;
};

TEST_F(XdgBrowserTest, TheLinkArrivesAsOneArgumentWithNothingInterpreted) {
    const char* links[] = {
        "https://example.org/a?b=c&d=e",
        "https://example.org/$(touch${IFS}/tmp/qf-pwned)`id`;ls|cat",
        "market://details?id=com.quillfen.game",
    };
    for (const char* link : links) {
        // Without this, Received() would return the previous link's answer at once.
        std::remove((m_dir + "/opened").c_str());
        XdgBrowser browser;
        ASSERT_TRUE(browser.OpenURL(link)) << link;
        EXPECT_EQ(Received(), std::string("1|") + link);
    }
    // A shell expanding the second link would have run touch, with ${IFS} serving as the space,
    // and created this file.
    struct stat st;
    EXPECT_NE(stat("/tmp/qf-pwned", &st), 0);
}

TEST_F(XdgBrowserTest, ARefusedLinkStartsNothing) {
    platform::LogCapture log;
    XdgBrowser browser;
    EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
    EXPECT_EQ(browser.pendingChildren(), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "refused"));
}

TEST_F(XdgBrowserTest, WithoutXdgOpenItSaysSoAndCarriesOn) {
    // With the old PATH dropped, an installed xdg-open can't be found either; TearDown puts it
    // back.
    setenv("PATH", m_dir.c_str(), 1);
    std::remove((m_dir + "/xdg-open").c_str());
    platform::LogCapture log;
    XdgBrowser browser;
    EXPECT_FALSE(browser.OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "could not start xdg-open"));
}

} // namespace
} // namespace desktop
