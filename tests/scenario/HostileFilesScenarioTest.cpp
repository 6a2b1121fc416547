// Outside JSON nested 100,000 deep (remote values, the store file, the saved record, each asset file): the
// game refuses it with one error line, falls back as for any malformed input, keeps the saved data aside
// and plays on. Copying or dumping such a value would overflow the stack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/storage/KeyValueStore.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/support/RunTaps.h"

namespace {

namespace fs = std::filesystem;

constexpr float STEP = 1.0f / 60.0f;
constexpr const char* REFUSED = "nested deeper than 64";

std::string Deep(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

std::string ShippedAssets() {
    if (const char* env = std::getenv("QF_ASSETS")) return env;
    return (fs::path(__FILE__).parent_path() / "../../assets").string();
}

enum class Where { RemoteValues, StoreFile, SavedRecord, Asset };

struct Case {
    const char* name;
    Where where;
    const char* asset; // the asset file replaced, for Where::Asset
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class HostileFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        ASSERT_TRUE(m_folder.Ok());
        fs::copy(ShippedAssets(), m_folder / "assets", fs::copy_options::recursive);
        fs::create_directories(m_folder / "data");
    }
    void TearDown() override {
        game.reset();
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // A minute on the home screen, then an endless run played with a player's taps.
    void Play(const scene::GameSceneOptions& options) {
        game = std::make_unique<scene::GameScene>(options);
        for (int frame = 0; frame < 60; ++frame)
            game->Step(STEP);
        Game::userData().endlessMode = true;
        Game::userData().completedTutorial = true;
        Game::StartRun();
        Controller& run = game->controller();
        int turnedOn = -1;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            if (testsupport::NextTap(run, turnedOn) != testsupport::RunTap::None)
                game->engine().input().Tap({360.0f, 500.0f});
            game->Step(STEP);
        }
    }
    static int ErrorsWith(const platform::LogCapture& log, const std::string& fragment) {
        return log.Count(platform::LogLevel::Error, fragment);
    }

    storage_test::TempFolder m_folder;
    std::unique_ptr<scene::GameScene> game;
};

class HostileFilesScenarioTest : public HostileFilesTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HostileFilesScenarioTest, IsRefusedWithOneLineAndTheGamePlays) {
    const Case& c = GetParam();
    const std::string deep = Deep(100000);
    scene::GameSceneOptions options;
    options.assetsDir = m_folder / "assets";
    options.dataDir = m_folder / "data";
    options.ads = true;
    options.seed = 4;
    const std::string prefs = m_folder / "data/prefs.json";
    switch (c.where) {
    case Where::RemoteValues:
        options.remoteConfig = m_folder / "remote.json";
        Write(options.remoteConfig, R"({"interstitialCount":)" + deep + "}");
        break;
    case Where::StoreFile:
        Write(prefs, R"({"strings":{"userdata":"{\"coins\":77}"},"ints":{},"later":)" + deep + "}");
        break;
    case Where::SavedRecord:
        Write(prefs, R"({"strings":{"userdata":"{\"coins\":)" + deep + R"(}"},"ints":{"rateus":1}})");
        break;
    case Where::Asset:
        Write(m_folder / "assets/" + c.asset, R"({"themes":)" + deep + "}");
        break;
    }

    platform::LogCapture log;
    Play(options);

    EXPECT_EQ(ErrorsWith(log, REFUSED), 1);
    // The built-in tuning of a refused file may play differently from the shipped one: moving on is enough.
    EXPECT_GE(Game::score(), 1) << "the run went on";

    if (c.where == Where::StoreFile) {
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(m_folder / "data"))
            aside += entry.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0;
        EXPECT_EQ(aside, 1);
    }
    if (c.where == Where::SavedRecord) {
        EXPECT_EQ(game->store().GetString(Game::UNREADABLE_USER_DATA_KEY).size(), deep.size() + 10);
        EXPECT_EQ(game->store().GetInt("rateus"), 1) << "the other saved values stay";
    }
}

// A store's file the game cannot read (here a folder stands in its place; no permission is the same to the
// game) is no corrupt record: it stays as it is, the game says so once and plays on, saving nothing.
TEST_F(HostileFilesTest, AStoreFileThatCannotBeReadIsLeftAloneAndTheGamePlaysInMemory) {
    scene::GameSceneOptions options;
    options.assetsDir = m_folder / "assets";
    options.dataDir = m_folder / "data";
    fs::create_directories(m_folder / "data/prefs.json");
    platform::LogCapture log;
    Play(options);

    EXPECT_TRUE(game->store().IsReadOnly());
    EXPECT_EQ(ErrorsWith(log, "prefs.json"), 1);
    EXPECT_GE(Game::score(), 1);
    EXPECT_TRUE(fs::is_directory(m_folder / "data/prefs.json"));
    for (const auto& entry : fs::directory_iterator(m_folder / "data"))
        EXPECT_EQ(entry.path().filename().string().find("prefs.json."), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileFilesScenarioTest,
                         ::testing::Values(Case{"RemoteValues", Where::RemoteValues, nullptr},
                                           Case{"StoreFile", Where::StoreFile, nullptr},
                                           Case{"SavedRecord", Where::SavedRecord, nullptr},
                                           Case{"AdsFile", Where::Asset, "ads.json"},
                                           Case{"ThemesFile", Where::Asset, "themes.json"},
                                           Case{"ShapesFile", Where::Asset, "shapes.json"},
                                           Case{"PathFile", Where::Asset, "path.json"},
                                           Case{"ActorsFile", Where::Asset, "actors.json"},
                                           Case{"TranslationTable", Where::Asset, "localization.json"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
