// The notice of an unsaveable game: shown at the first failed save in the player's language, not again
// while saves keep failing, and cleared by a save that works.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StoreBackend.h"
#include "platform/ui/UiText.h"
#include "scene/GameScene.h"
#include "scene/SaveNotice.h"
#include "services/Local.h"

namespace scene {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// A store whose writes fail while `failing` is set, as a read-only folder or a full disk does.
class FailingBackend : public platform::StoreBackend {
public:
    platform::StoreContents Load() override { return m_saved; }
    bool Write(const platform::StoreContents& contents) override {
        // A refused write leaves m_saved as it was, so Load still returns the contents of the last
        // write that worked.
        if (failing) return false;
        m_saved = contents;
        return true;
    }
    bool failing = false;

private:
    platform::StoreContents m_saved;
};

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        // The override is in place before the scene is built, so the notice is made and read in
        // German.
        Local::SetLanguageOverride(Local::Language::german);
        GameSceneOptions o;
        o.storeBackend = [this] {
            auto backend = std::make_unique<FailingBackend>();
            // The returned pointer hands the backend over. m_backend only borrows it, so tests can
            // flip `failing` while m_game lives.
            m_backend = backend.get();
            return backend;
        };
        m_game = std::make_unique<GameScene>(o);
        m_game->Step(STEP);
    }
    void TearDown() override {
        m_game.reset();
        // The main camera is a global and would otherwise carry over from the scene just destroyed
        // into the next test.
        platform::Camera::main = nullptr;
        Local::ClearLanguageOverride();
        Local::SetCurrentLang(Local::Language::en);
        platform::SetLogQuiet(false);
    }

    // A missing root reads as "not shown", which is why the first test asserts the root before it
    // trusts a false result.
    bool Shown() const { return m_game->saveNotice().root && m_game->saveNotice().root->activeSelf(); }
    void Save() {
        Game::SaveGame();
        m_game->Step(STEP);
    }
    void Wait(double seconds) {
        // Whole frames only, the fraction being cut off: the extra 0.5 s a test adds makes about
        // 30 more steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
            m_game->Step(STEP);
    }

    FailingBackend* m_backend = nullptr;
    std::unique_ptr<GameScene> m_game;
};

TEST_F(SaveNoticeTest, TheFirstFailedSaveShowsItInThePlayersLanguage) {
    ASSERT_NE(m_game->saveNotice().root, nullptr);
    EXPECT_FALSE(Shown());
    Save();
    EXPECT_FALSE(Shown()) << "a save that works shows nothing";

    m_backend->failing = true;
    Save();
    EXPECT_EQ(m_game->store().failedSaves(), 1);
    EXPECT_TRUE(Shown());
    const std::string text(m_game->saveNotice().label->text());
    // Both sides fall back to English alike if the German text is missing, so the search for a
    // German word below is what proves the translation.
    EXPECT_EQ(text, Local::Localize(SaveNotice::TEXT));
    EXPECT_NE(text.find("FORTSCHRITT"), std::string::npos) << text;
}

TEST_F(SaveNoticeTest, ItShowsOnceWhileSavesKeepFailingAndAgainAfterASaveWorked) {
    m_backend->failing = true;
    Save();
    ASSERT_TRUE(Shown());
    Wait(SaveNotice::SHOW_SECONDS + 0.5);
    EXPECT_FALSE(Shown()) << "it leaves the run in view after a while";
    for (int i = 0; i < 5; ++i) {
        Save();
        // The first failure came before the loop, so i = 0 is failure 2 and i = 4 is failure 6,
        // the count checked afterwards.
        EXPECT_FALSE(Shown()) << "failure " << i + 2 << " is not news";
    }
    EXPECT_EQ(m_game->store().failedSaves(), 6);

    m_backend->failing = false;
    Save();
    // One successful write sets the count back to zero, and the next failure is then a first one
    // again.
    EXPECT_EQ(m_game->store().failedSaves(), 0);
    EXPECT_FALSE(Shown());
    m_backend->failing = true;
    Save();
    EXPECT_TRUE(Shown()) << "a failure after a save that worked is news again";
}

TEST_F(SaveNoticeTest, ASaveThatWorksClearsANoticeInView) {
    m_backend->failing = true;
    Save();
    ASSERT_TRUE(Shown());
    // No Wait comes between the two saves, so it is the working save, not the end of the display
    // time, that must hide the notice.
    m_backend->failing = false;
    Save();
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace scene
