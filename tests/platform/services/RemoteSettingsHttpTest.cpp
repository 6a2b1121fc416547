// Remote settings from a file, an address or nowhere: "updated" always comes, with the values or with none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/services/RemoteSettingsHttp.h"
#include "platform/services/fake/FakeWebRequest.h"
#include "tests/platform/storage/TempFolder.h"

namespace platform {
namespace {

// Gives the settings object a source of each kind and checks how often "updated" fires, what the
// getters return and what is logged. Files are real ones in a temporary folder, while requests
// wait in a fake until the test answers them with Succeed or Fail. A file, an empty source or a
// refused one is finished inside Fetch, but an address is answered later, so those tests keep
// their own counter across the answer. Logging is quiet for the life of the fixture.
class RemoteSettingsHttpTest : public ::testing::Test {
protected:
    RemoteSettingsHttpTest() { SetLogQuiet(true); }
    ~RemoteSettingsHttpTest() override { SetLogQuiet(false); }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = folder / name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Fetches and counts the "updated" events that follow.
    int FetchCountingUpdates(RemoteSettings& settings) {
        // Fits only sources that finish inside Fetch; an answer that came later would be missing
        // from the returned count.
        int updates = 0;
        settings.AddUpdatedListener([&updates] { ++updates; });
        settings.Fetch();
        return updates;
    }

    storage_test::TempFolder folder;
    FakeWebRequest web;
};

TEST_F(RemoteSettingsHttpTest, AFileOfKeyToValueIsReadDirectly) {
    const std::string path =
        WriteFile("remote.json", R"({"challenge_mode_ad_count": 3, "app_version": "1.2.0"})");
    for (const std::string& source : {path, "file://" + path}) {
        RemoteSettingsHttp settings(source, &web);
        EXPECT_EQ(FetchCountingUpdates(settings), 1) << source;
        // The fallback 5 differs from the stored 3, so a 3 can only have come from the file.
        EXPECT_EQ(settings.GetInt("challenge_mode_ad_count", 5), 3);
        EXPECT_EQ(settings.GetString("app_version"), "1.2.0");
    }
    EXPECT_TRUE(web.requests.empty());
}

TEST_F(RemoteSettingsHttpTest, EveryFailureRaisesUpdatedWithNoValuesAndSaysWhy) {
    struct Case {
        const char* what;
        std::string source;
        const char* logged;
    };
    const Case cases[] = {
        {"a file that is not JSON", WriteFile("broken.json", "{\"a\": "), "not JSON"},
        {"a document that is not an object", WriteFile("list.json", "[1, 2]"), "not an object"},
        {"a missing file", folder / "absent.json", "cannot be opened"},
        {"a scheme that is not read", "ftp://127.0.0.1/remote.json", "only http, https and file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteSettingsHttp settings(c.source, &web);
        // Must exist before Fetch, which is when these errors are logged.
        LogCapture log;
        EXPECT_EQ(FetchCountingUpdates(settings), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "configured values stand"));
        // "a" is the key in the cut-off file, so this also shows that nothing is salvaged from a
        // broken document.
        EXPECT_EQ(settings.GetInt("a", 7), 7);
    }
}

TEST_F(RemoteSettingsHttpTest, WithNoSourceUpdatedComesWithNoValues) {
    RemoteSettingsHttp settings("", &web);
    settings.SetDefaults({{"sub_bootup_count", 2}});
    EXPECT_EQ(FetchCountingUpdates(settings), 1);
    // No fallback is passed, so the 2 has to come from the defaults.
    EXPECT_EQ(settings.GetInt("sub_bootup_count"), 2);
}

TEST_F(RemoteSettingsHttpTest, AnAddressIsFetchedThroughTheWebRequest) {
    RemoteSettingsHttp settings("https://config.example/quillfen.json", &web);
    int updates = 0;
    settings.AddUpdatedListener([&updates] { ++updates; });
    settings.Fetch();
    // The first request is still waiting, so this call must not add another.
    settings.Fetch();
    ASSERT_EQ(web.requests.size(), 1u) << "one fetch at a time";
    EXPECT_EQ(web.requests[0].url, "https://config.example/quillfen.json");
    EXPECT_EQ(updates, 0) << "nothing before the answer";
    web.Succeed(R"({"sub_bootup_count": "4"})");
    EXPECT_EQ(updates, 1);
    // The value arrives as the text "4" and is still read as an integer; 2 would mean it was
    // refused.
    EXPECT_EQ(settings.GetInt("sub_bootup_count", 2), 4);
}

TEST_F(RemoteSettingsHttpTest, AFailedRequestRaisesUpdatedWithNoValues) {
    RemoteSettingsHttp settings("http://127.0.0.1:9/remote.json", &web);
    int updates = 0;
    settings.AddUpdatedListener([&updates] { ++updates; });
    settings.Fetch();
    LogCapture log;
    web.Fail("Connection refused");
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Connection refused"));
    EXPECT_FALSE(settings.HasRemoteValue("sub_bootup_count"));
}

TEST_F(RemoteSettingsHttpTest, ASettingsObjectThatGoesCancelsItsRequest) {
    {
        RemoteSettingsHttp settings("https://config.example/quillfen.json", &web);
        // The block ends with the request unanswered. The fake belongs to the fixture and outlives
        // the settings, so it can be asked afterwards.
        settings.Fetch();
    }
    EXPECT_EQ(web.Pending(), 0);
    EXPECT_FALSE(web.Succeed("{}")) << "the answer has nobody to go to";
}

TEST_F(RemoteSettingsHttpTest, WithoutWebRequestsAnAddressFailsCleanly) {
    RemoteSettingsHttp settings("https://config.example/quillfen.json", nullptr);
    LogCapture log;
    // With no web object there is nothing to wait for, so "updated" has to come before Fetch
    // returns.
    EXPECT_EQ(FetchCountingUpdates(settings), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no web requests"));
}

} // namespace
} // namespace platform
