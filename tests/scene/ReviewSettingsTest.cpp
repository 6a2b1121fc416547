// The review settings in the running scene: the address comes from ads.json, the host's web request
// fetches it (or, for a bare file name, the game's own record is read), and the stored record decides
// whether rating the game from the game-over screen pays the coin shower; without an address nothing is
// fetched.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ads/AdHTTPService.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/fake/FakeReachability.h"
#include "platform/services/fake/FakeSystemBrowser.h"
#include "platform/services/fake/FakeWebRequest.h"
#include "platform/storage/KeyValueStore.h"
#include "scene/GameScene.h"
#include "ui/DUIDialog.h"
#include "ui/GameOverScreen.h"

namespace scene {
namespace {

namespace fs = std::filesystem;

// Runs the whole game on fake network, browser and reachability services and follows one settings
// record from the request to the coins it pays. MakeAssets puts an address into a copy of
// ads.json, Make builds the scene and steps it until the request is out, the test answers through
// m_web, and CoinsForRating plays the rating and counts the gain. Any stored record and the answer
// must be in place before the rating.
constexpr float STEP = 1.0f / 60.0f;
constexpr const char* URL = "https://settings.quillfen.example/review.json";
constexpr const char* ALLOWED = R"({"write_review_status": true, "write_review_auto_popup": false})";
// Leaves out write_review_auto_popup, so a record without that member must still be accepted and
// replace a stored one.
constexpr const char* NOT_ALLOWED = R"({"write_review_status": false})";

class ReviewSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        char dir[] = "/tmp/qf-review-settings-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        MakeAssets();
    }
    void TearDown() override {
        m_game.reset();
        platform::Camera::main = nullptr;
        fs::remove_all(m_dir);
        platform::SetLogQuiet(false);
    }
    // The shipped assets, with ads.json naming `url` as the review settings' address.
    void MakeAssets(const std::string& url = URL) {
        m_assets = m_dir + "/assets";
        fs::remove_all(m_assets);
        fs::create_directories(m_assets);
        const fs::path shipped = DefaultAssetsDir();
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "ads.json")
                fs::create_symlink(entry.path(), m_assets / entry.path().filename());
        std::ifstream in(shipped / "ads.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string ads = text.str();
        const std::string key = R"("reviewSettings": {"url": ")";
        const std::size_t at = ads.find(key);
        ASSERT_NE(at, std::string::npos) << "ads.json names no review address to replace";
        const std::size_t end = ads.find('"', at + key.size());
        ads.replace(at + key.size(), end - at - key.size(), url);
        std::ofstream(m_assets + "/ads.json") << ads;
    }
    void Make(bool connected, const std::string& assets) {
        m_reachability.connected = connected;
        GameSceneOptions o;
        o.assetsDir = assets;
        o.dataDir = m_dir + "/data";
        fs::create_directories(o.dataDir);
        o.openShareFolder = false;
        o.services.reachability = &m_reachability;
        o.services.browser = &m_browser;
        o.web = &m_web;
        m_game = std::make_unique<GameScene>(o);
        Frames(10);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_game->Step(STEP);
    }
    // On the game-over screen the player comes back from the store's page and closes the thank-you
    // message; the coins that paid.
    int CoinsForRating() {
        GameOverScreen& over = *m_game->hub().gameOverScreen;
        over.Show();
        Frames(30);
        const int before = Game::coins();
        over.OnReviewCompleted();
        DynamicUI::DUIDialog* dialog = DynamicUI::DUIDialog::instance();
        if (!dialog) {
            ADD_FAILURE() << "no message dialog";
            return 0;
        }
        dialog->OnOkay();
        Frames(240);
        return Game::coins() - before;
    }

    std::string m_dir;
    std::string m_assets;
    platform::FakeReachability m_reachability;
    platform::FakeSystemBrowser m_browser;
    platform::FakeWebRequest m_web;
    // Declared last and so destroyed first, before the fakes it holds pointers to.
    std::unique_ptr<GameScene> m_game;
};

TEST_F(ReviewSettingsTest, TheFetchedRecordDecidesWhetherRatingPaysTheCoinShower) {
    struct Case {
        const char* what;
        bool connected;
        const char* stored; // from an earlier run; null: none
        const char* answer; // null: the fetch fails
        int coins;
    };
    // The malformed answer arrives as a successful request, so it has to be turned down by its
    // content, not by a network error.
    const Case cases[] = {
        {"allowed", true, nullptr, ALLOWED, 100},
        {"not allowed", true, nullptr, NOT_ALLOWED, 0},
        {"nothing stored and the fetch fails", true, nullptr, nullptr, 0},
        {"the fetch fails, the stored record stands", true, ALLOWED, nullptr, 100},
        {"a malformed answer, the stored record stands", true, ALLOWED, "<html>busy</html>", 100},
        {"a new record replaces the stored one", true, ALLOWED, NOT_ALLOWED, 0},
        {"offline", false, ALLOWED, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old scene is gone before its data folder is deleted, and the request list is emptied
        // so that the count of one below belongs to this case alone.
        m_game.reset();
        fs::remove_all(m_dir + "/data");
        m_web.requests.clear();
        Make(c.connected, m_assets);
        AdHTTPService* review = AdHTTPService::SharedInstance();
        ASSERT_NE(review, nullptr);
        ASSERT_EQ(review, m_game->hub().reviewSettings) << "one service, the hub's";
        // Written after the scene has started but before the answer, so a new record arriving
        // later can replace it. The service must therefore not rely on a value read at start.
        if (c.stored) m_game->store().SetString(AdHTTPService::ADS_DATA_KEY, c.stored);
        if (!c.connected) {
            EXPECT_TRUE(m_web.requests.empty()) << "no fetch offline";
        } else {
            ASSERT_EQ(m_web.requests.size(), 1u);
            EXPECT_EQ(m_web.requests[0].url, URL);
            ASSERT_TRUE(c.answer ? m_web.Succeed(c.answer) : m_web.Fail("no route to host"));
        }
        EXPECT_EQ(CoinsForRating(), c.coins);
        // The rating is remembered in every case, including those that pay nothing.
        EXPECT_TRUE(Game::userData().rated);
    }
}

TEST_F(ReviewSettingsTest, WithoutAnAddressNothingIsFetchedAndThatIsSaidOnce) {
    platform::LogCapture log;
    MakeAssets("");
    Make(true, m_assets);
    m_game->hub().reviewSettings->FetchDataFromServer();
    EXPECT_TRUE(m_web.requests.empty());
    int said = 0;
    for (const platform::LogCapture::Line& line : log.Lines())
        said += line.text.find("no review settings address") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(CoinsForRating(), 0);
}

// The shipped configuration names the game's own record, read from its data in place of the maker's
// server: rating pays the coin shower online, and a record file that cannot be read changes nothing.
TEST_F(ReviewSettingsTest, TheShippedRecordIsReadFromTheGamesDataAndRatingPays) {
    struct Case {
        const char* what;
        bool connected;
        const char* file; // the record file's text; null: the shipped one
        int coins;
    };
    const Case cases[] = {
        {"the shipped record, online", true, nullptr, 100},
        {"offline", false, nullptr, 0},
        {"a record file that is not JSON", true, "{not json", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_game.reset();
        fs::remove_all(m_dir + "/data");
        std::string assets = DefaultAssetsDir();
        if (c.file) {
            MakeAssets("review_settings.json");
            fs::remove(m_assets + "/review_settings.json");
            std::ofstream(m_assets + "/review_settings.json") << c.file;
            assets = m_assets;
        }
        platform::LogCapture log;
        Make(c.connected, assets);
        EXPECT_TRUE(m_web.requests.empty()) << "no web request for the game's own record";
        EXPECT_EQ(CoinsForRating(), c.coins);
        if (c.file) {
            EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "not a JSON object"));
        }
    }
}

} // namespace
} // namespace scene
