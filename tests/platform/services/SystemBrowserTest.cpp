// The system browser opens web and store links only.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/services/fake/FakeSystemBrowser.h"

namespace platform {
namespace {

// The first test passes addresses to a fake browser that records what it opens. A refusal must
// show in three ways: a false result, nothing recorded and an error in the log. The second test
// checks WebPageOf, which turns a store app link into a web address.
TEST(SystemBrowserTest, OpensWebAndStoreLinksOnly) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case, and something must follow it. A space or line
    // break is refused wherever it stands, even in front.
    const Case cases[] = {
        {"https://www.facebook.com/quillfen", true},
        {"http://example.org/a?b=c", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=com.quillfen.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {" https://example.org", false},
    };
    for (const Case& c : cases) {
        // A new log and browser for each case keep the counts from carrying over.
        LogCapture log;
        FakeSystemBrowser browser;
        EXPECT_EQ(browser.OpenURL(c.url), c.opened) << c.url;
        EXPECT_EQ(browser.opened.size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_EQ(log.Contains(LogLevel::Error, "refused"), !c.opened) << c.url;
    }
}

TEST(SystemBrowserTest, AStoreAppLinkHasTheStoresWebPageOfThePackageForABrowser) {
    struct Case {
        const char* url;
        const char* page;
    };
    // Only a details link with a package id is rewritten; an empty id, a search link or a web
    // address comes back unchanged.
    const Case cases[] = {
        {"market://details?id=com.quillfen.game",
         "https://play.google.com/store/apps/details?id=com.quillfen.game"},
        {"MARKET://details?id=com.quillfen.game",
         "https://play.google.com/store/apps/details?id=com.quillfen.game"},
        {"market://details?id=", "market://details?id="},
        {"market://search?q=quillfen", "market://search?q=quillfen"},
        {"https://www.facebook.com/quillfen", "https://www.facebook.com/quillfen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemBrowser::WebPageOf(c.url), c.page) << c.url;
}

} // namespace
} // namespace platform
