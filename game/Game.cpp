// The hub's start-up, accessors and the run's life cycle: start, pause, continue and the end of a run.
#include "game/Game.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/base/Saturating.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Node.h"
#include "platform/services/GameServices.h"
#include "platform/services/Haptics.h"
#include "platform/services/NativeDialog.h"
#include "platform/services/Reachability.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/SystemBrowser.h"
#include "platform/storage/KeyValueStore.h"
#include "services/AchievementManager.h"
#include "services/AppsFlyerConfig.h"
#include "services/CallLog.h"
#include "services/GameAnalytics.h"
#include "services/Local.h"
#include "services/LocalNotification.h"
#include "services/SoundManager.h"

namespace {

// Answers of the accessors while no hub exists, so a caller that went wrong logs instead of crashing.
struct Orphans {
    UserData userData;
    std::vector<Shape> shapes;
    Game::Event event;
    // Serves the ValueEvent accessors too, because ScoreEvent and ValueEvent are both aliases of
    // GameEvent<int>.
    Game::ScoreEvent scoreEvent;
    Game::ChangeEvent changeEvent;
    Game::FlagEvent flagEvent;
    Game::CountDownEvent countDownEvent;
    Game::RewardEvent rewardEvent;
};
Orphans& Orphaned(const char* what) {
    static Orphans orphans;
    platform::LogError("Game.%s: there is no hub yet; an empty stand-in answers", what);
    return orphans;
}

// The device's local wall clock as seconds of local time (the time zone folded in).
std::int64_t DeviceLocalSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, hence the two offsets: tm_year 124 with
    // tm_mon 0 is January 2024.
    return UserData::ToLocalSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec);
}

// The link of a hub that was given none: no ground, screens or run.
class NoSceneLink final : public SceneLink {
public:
    // The three starts answer false, so LoadComponents logs an error for each of them and start-up
    // goes on.
    bool InitGround() override { return false; }
    bool InitScreens() override { return false; }
    bool InitRun() override { return false; }
    // Keeps Update from counting sessionTime and OnApplicationPause from asking for a pause.
    bool runActive() const override { return false; }
    bool showingIntro() const override { return false; }
    void SetShowingIntro(bool) override {}
    void CloseIntro() override {}
    bool showingTutorial() const override { return false; }
    void SetShowingTutorial(bool) override {}
    int levelIndex() const override { return 0; }
    void StartRessurecting() override {}
    Player* runPlayer() const override { return nullptr; }
    void SetRunPlayer(Player*) override {}
    bool playerAlive() const override { return false; }
    bool playerSliding() const override { return false; }
    void ShowPlayer(Player&, bool) override {}
    Player* SpawnPlayer(Player&) override { return nullptr; }
    int PlayerCost(const Player&) const override { return 0; }
};

// Runs as a coroutine that keeps a plain pointer to the hub across its wait, so it must not
// outlive the hub. The path is read only after the wait, from the static screenShotPath that
// TakeScreenshot set before starting it.
platform::Routine TakingScreenshot(Game* game) {
    platform::LogDebug("Taking Screen Shots at Game Over!");
    co_await platform::WaitForEndOfFrame{};
    // Only a file inside the data folder is ever removed; without one nothing is touched.
    if (!game->persistentDataPath.empty()) std::remove(Game::screenShotPath.c_str());
    // The old picture goes first, so the file is always the latest death; the new one may land frames later.
    platform::ScreenCapture* capture = game->platformServices().capture;
    if (capture && !game->persistentDataPath.empty()) capture->CaptureTo(Game::screenShotPath);
    platform::LogDebug("%s", Game::screenShotPath.c_str());
}

} // namespace

// ---------------------------------------------------------------- construction and wiring

Game::Game() = default;

// The hub is one object for the life of the app; a copy takes the settings only and is never the hub.
Game::Game(const Game& other)
    : Cloneable(other), wipeSave(other.wipeSave), storeURL(other.storeURL), shareText(other.shareText),
      faceBookPage(other.faceBookPage), twitterPage(other.twitterPage),
      persistentDataPath(other.persistentDataPath), spillMat(other.spillMat),
      obstacleMat0(other.obstacleMat0), obstacleMat1(other.obstacleMat1), pillarMat(other.pillarMat),
      pathMat(other.pathMat), paintMat(other.paintMat), fogMat(other.fogMat),
      obstacleGradient(other.obstacleGradient), coinMat(other.coinMat), arrowMat(other.arrowMat),
      uiMainColor(other.uiMainColor), playerMat(other.playerMat), currentTheme(other.currentTheme),
      themes(other.themes), mainCamera(other.mainCamera), m_characterPrice(other.m_characterPrice) {
    // Services, store, link, events, shapes and saved progress keep their defaults in the copy.
    // With no store and no pending save, its destructor writes nothing over the hub's record.
    platform::LogWarning("Game: the hub was copied; the copy is not the hub");
}

Game::~Game() {
    // Nothing is lost when the app closes in the middle of a run.
    if (m_savePending && m_store) WriteSave();
    // Only the registered hub clears the static pointers. Destroying a copy, or a hub that a later
    // Init replaced, leaves the current one reachable.
    if (m_instance == this) {
        m_instance = nullptr;
        m_trajectory = nullptr;
    }
}

// Keeps plain pointers and takes no ownership, so the services must live as long as the hub uses
// them. Any of them may be null; the code that uses them tests first.
void Game::SetServices(const Services& services) {
    m_screenTaker = services.screenTaker;
    m_analytics = services.analytics;
    m_achievementsManager = services.achievementsManager;
    m_uiManager = services.uiManager;
    m_local = services.local;
    m_soundManager = services.soundManager;
    // Held apart from the static m_trajectory, which trajectory() answers with and which Init
    // fills from here.
    m_sceneTrajectory = services.trajectory;
    m_player = services.player;
}

void Game::SetSceneLink(std::unique_ptr<SceneLink> link) {
    m_link = std::move(link);
}

SceneLink& Game::link() const {
    static NoSceneLink none;
    return m_link ? *m_link : none;
}

void Game::SetWallClock(WallClock clock) {
    s_wallClock = clock;
}

// A replacement clock must count local seconds on the same scale as DeviceLocalSeconds, since
// IsGiftReady subtracts a parsed local time from this value.
std::int64_t Game::Now() {
    return s_wallClock ? s_wallClock() : DeviceLocalSeconds();
}

// The guard of the static operations: it logs under the given name and returns null, and the
// caller must then return without touching anything.
Game* Game::Hub(const char* operation) {
    if (!m_instance) platform::LogError("Game.%s: there is no hub yet; nothing is done", operation);
    return m_instance;
}

// ---------------------------------------------------------------- start-up

void Game::Init() {
    // Runs before this hub is registered, so nothing called from here can reach it through the
    // static accessors yet.
    if (m_local) {
        m_local->Init();
        Local::LocalizeAll();
    } else {
        platform::LogError("Game: no localization service; texts stay in English");
    }
    // Has to come before LoadSave, or the old progress would be in memory already when the store
    // is emptied.
    if (wipeSave) {
        if (m_store)
            m_store->DeleteAll();
        else
            platform::LogError("Game: wipeSave is set but there is no key-value store");
    }
    // The static steps that follow, ShowIntro among them, find the hub through this pointer and
    // would only log an error without it.
    m_instance = this;
    LoadSave();
    if (!m_shapes.empty()) {
        int current = m_userData.currentShape;
        // The index comes from the save and may not fit the present list. With 5 shapes, 0 to 4
        // are accepted, while -1 or 5 falls back to 0.
        if (current < 0 || current >= static_cast<int>(m_shapes.size())) {
            platform::LogWarning("Game: the saved shape %d does not exist; the first shape is used", current);
            current = 0;
        }
        SetCurrentShape(m_shapes[current]);
    } else {
        platform::LogError("Game: there are no shapes; the run has no player");
    }
    LoadComponents();
    m_onGameLoaded.RaiseEvent();
    // Published after onGameLoaded, so on a first start a listener of that event still gets null
    // from trajectory().
    m_trajectory = m_sceneTrajectory;
    if (!m_trajectory) platform::LogWarning("Game: the scene has no trajectory recorder");
    ShowIntro();
    SetTheme(currentTheme);
    if (m_platform.gameServices) {
        // The callback captures this, so the hub must still exist when the sign-in answers.
        m_platform.gameServices->Authenticate([this](bool success) { OnAuthenticate(success); });
    } else {
        platform::LogWarning("Game: no game services; the player is not signed in");
    }
    localNotification = std::make_unique<LocalNotification>();
    // The delay is 43200 seconds, which is 12 hours.
    localNotification->SetUpNotifications(NOTIFICATION_DELAY_SECONDS);
    platform::Camera* camera = mainCamera ? mainCamera : platform::Camera::main;
    // The event mask becomes the exact complement of the culling mask: each layer the camera draws
    // is left out of it. On four bits, a culling mask of 0101 gives 1010.
    if (camera)
        camera->eventMask = ~camera->cullingMask;
    else
        platform::LogWarning("Game: no main camera; its event mask is left alone");
}

// A part that fails is logged and the next one still starts. Init calls this after LoadSave
// because the sound takes its first state from the saved mute setting.
void Game::LoadComponents() {
    if (!link().InitGround()) platform::LogError("Game: no ground");
    if (!link().InitScreens()) platform::LogError("Game: no screen director");
    if (m_soundManager)
        m_soundManager->Init(m_userData.mute);
    else
        platform::LogError("Game: no sound");
    if (!link().InitRun()) platform::LogError("Game: no run controller");
}

void Game::OnAuthenticate(bool success) {
    (void)success;
}

void Game::Update() {
    // The time is scaled, so nothing is added while Pause or the continue count-down holds the
    // time scale at 0.
    if (m_controller && link().runActive()) sessionTime += engine().clock().deltaTime();
    // A save held back while the player was sliding goes out on the first frame out of play.
    if (m_savePending && !InPlay()) FlushPendingSave();
}

void Game::OnApplicationPause(bool pause) {
    // The app may not come back: what waits to be saved is written now.
    if (pause) FlushPendingSave();
    // Set before onForeground is raised, so its listeners already read inBackground() as false.
    m_inBackground = pause;
    if (!pause) m_onForeground.RaiseEvent();
    // Coming back ends here; only going away can ask for a pause.
    if (!pause || !m_controller) return;
    const SceneLink& run = link();
    if (!run.runActive() || !run.playerAlive()) return;
    if (run.showingIntro() || run.showingTutorial()) return;
    // The comparison is strict: at exactly 1.0 second no pause is asked for.
    if (sessionTime > 1.0f) m_onPauseAsked.RaiseEvent();
}

// ---------------------------------------------------------------- accessors

Controller* Game::controller() {
    return m_instance ? m_instance->m_controller : nullptr;
}
Player* Game::player() {
    return m_instance ? m_instance->m_player : nullptr;
}
UIManager* Game::UI() {
    return m_instance ? m_instance->m_uiManager : nullptr;
}
SoundManager* Game::sound() {
    return m_instance ? m_instance->m_soundManager : nullptr;
}
GameAnalytics* Game::analytics() {
    return m_instance ? m_instance->m_analytics : nullptr;
}
AchievementManager* Game::achievementManager() {
    return m_instance ? m_instance->m_achievementsManager : nullptr;
}
TrajectoryRecorder* Game::trajectory() {
    return m_trajectory;
}
platform::KeyValueStore* Game::store() {
    return m_instance ? m_instance->m_store : nullptr;
}

// Hands out the hub's own vector. A Shape reference taken from it can be invalidated by a later
// AddShape, which may move the elements.
std::vector<Shape>& Game::shapes() {
    return m_instance ? m_instance->m_shapes : Orphaned("shapes").shapes;
}
Game::UserData& Game::userData() {
    return m_instance ? m_instance->m_userData : Orphaned("userData").userData;
}
Game::Event& Game::onGameOver() {
    return m_instance ? m_instance->m_onGameOver : Orphaned("onGameOver").event;
}
Game::Event& Game::onRunStart() {
    return m_instance ? m_instance->m_onRunStart : Orphaned("onRunStart").event;
}
Game::Event& Game::onContinue() {
    return m_instance ? m_instance->m_onRetryPressed : Orphaned("onContinue").event;
}
Game::Event& Game::onGameLoaded() {
    return m_instance ? m_instance->m_onGameLoaded : Orphaned("onGameLoaded").event;
}
Game::ScoreEvent& Game::onNewRecord() {
    return m_instance ? m_instance->m_onNewRecord : Orphaned("onNewRecord").scoreEvent;
}
Game::ValueEvent& Game::onScoreChanged() {
    return m_instance ? m_instance->m_onScoreChanged : Orphaned("onScoreChanged").scoreEvent;
}
Game::ValueEvent& Game::onCoinsChanged() {
    return m_instance ? m_instance->m_onCoinsChanged : Orphaned("onCoinsChanged").scoreEvent;
}
Game::ChangeEvent& Game::onLivesChanged() {
    return m_instance ? m_instance->m_onLivesChanged : Orphaned("onLivesChanged").changeEvent;
}
Game::FlagEvent& Game::onRunStarting() {
    return m_instance ? m_instance->m_onRunStarting : Orphaned("onRunStarting").flagEvent;
}
Game::CountDownEvent& Game::onContinueCountDown() {
    return m_instance ? m_instance->m_onContinueCountDown : Orphaned("onContinueCountDown").countDownEvent;
}
Game::Event& Game::onContinueOffered() {
    return m_instance ? m_instance->m_onContinueOffered : Orphaned("onContinueOffered").event;
}
Game::Event& Game::onGameOverDone() {
    return m_instance ? m_instance->m_onGameOverDone : Orphaned("onGameOverDone").event;
}
Game::Event& Game::onIntroShown() {
    return m_instance ? m_instance->m_onIntroShown : Orphaned("onIntroShown").event;
}
Game::Event& Game::onTutorialShown() {
    return m_instance ? m_instance->m_onTutorialShown : Orphaned("onTutorialShown").event;
}
Game::ValueEvent& Game::onAttemptsChanged() {
    return m_instance ? m_instance->m_onAttemptsChanged : Orphaned("onAttemptsChanged").scoreEvent;
}
Game::ValueEvent& Game::onShapeUnlocked() {
    return m_instance ? m_instance->m_onShapeUnlocked : Orphaned("onShapeUnlocked").scoreEvent;
}
Game::FlagEvent& Game::onSocialPageOpened() {
    return m_instance ? m_instance->m_onSocialPageOpened : Orphaned("onSocialPageOpened").flagEvent;
}
Game::Event& Game::onForeground() {
    return m_instance ? m_instance->m_onForeground : Orphaned("onForeground").event;
}
Game::Event& Game::onPauseAsked() {
    return m_instance ? m_instance->m_onPauseAsked : Orphaned("onPauseAsked").event;
}
Game::RewardEvent& Game::onRewardGranted() {
    return m_instance ? m_instance->m_onRewardGranted : Orphaned("onRewardGranted").rewardEvent;
}
Game::RewardEvent& Game::onRewardFailed() {
    return m_instance ? m_instance->m_onRewardFailed : Orphaned("onRewardFailed").rewardEvent;
}
Game::Event& Game::onRunUnderway() {
    return m_instance ? m_instance->m_onRunUnderway : Orphaned("onRunUnderway").event;
}

int Game::score() {
    return m_instance ? m_instance->m_score : 0;
}

// The value is stored before the event, so listeners that call score() read the new one. The event
// is raised even when the value is unchanged.
void Game::SetScore(int value) {
    Game* g = Hub("score");
    if (!g) return;
    g->m_score = value;
    g->m_onScoreChanged.RaiseEvent(value);
}

// Goes through userData(), so a call without a hub is logged, whereas score() and lives() quietly
// answer 0.
int Game::coins() {
    return userData().coins;
}

// Stores the value as given, with no lower limit, unlike SetLives. A caller that wants the coins
// kept must call SaveGame itself.
void Game::SetCoins(int value) {
    Game* g = Hub("coins");
    if (!g) return;
    g->m_userData.coins = value;
    g->m_onCoinsChanged.RaiseEvent(value);
}

int Game::lives() {
    return m_instance ? m_instance->m_userData.lives : 0;
}

// With 2 lives, SetLives(-1) stores 0 and raises (2, 0). The event is raised for an unchanged
// count too, which StartRun relies on to refresh the text.
void Game::SetLives(int value) {
    Game* g = Hub("lives");
    if (!g) return;
    const int previous = g->m_userData.lives;
    if (value < 0) value = 0;
    g->m_userData.lives = value;
    SaveGame();
    g->m_onLivesChanged.RaiseEvent(previous, value);
}

int Game::characterPrice() {
    return m_instance ? m_instance->m_characterPrice : 0;
}

platform::Color Game::paintColor() {
    return m_instance && m_instance->paintMat ? m_instance->paintMat->color() : platform::Color::WHITE;
}

// ---------------------------------------------------------------- the run's life cycle

void Game::StartRun() {
    Game* g = Hub("StartRun");
    if (!g) return;
    SceneLink& run = g->link();

    sessionTime = 0.0f;
    // Writing the lives back refreshes their text and saves.
    if (g->m_uiManager) SetLives(lives());
    // Counted before the run's events, so their listeners see a number that includes this run.
    ++g->m_sessionCount;
    // Read before CloseIntro, because the answer is needed afterwards as the argument of
    // onRunStarting.
    const bool introClosed = g->m_controller && run.showingIntro();
    if (introClosed) run.CloseIntro();
    if (g->m_controller) run.SetShowingTutorial(false);
    g->m_onRunStarting.RaiseEvent(introClosed);
    // Reset before onRunStart, so its listeners see this run's continue as unused.
    g->m_secondLifeUsed = false;
    g->m_onRunStart.RaiseEvent();
    if (g->m_soundManager) g->m_soundManager->PlaySlide();
    // Comes after onRunStart, so attempts counted by a listener of that event are in the number
    // shown.
    SetAttemptsTexts();
    // Includes what the listeners of the start events changed in the progress.
    SaveGame();
    g->m_onRunUnderway.RaiseEvent();
}

void Game::Pause() {
    Game* g = Hub("Pause");
    if (!g) return;
    // Silences the sound without touching the saved mute setting, which Resume needs to restore
    // the player's own choice.
    if (g->m_soundManager) g->m_soundManager->Mute(true);
    g->engine().clock().SetTimeScale(0.0f);
}

void Game::Resume() {
    Game* g = Hub("Resume");
    if (!g) return;
    // Restores the saved setting instead of simply unmuting, so a player who turned the sound off
    // stays in silence after a pause.
    if (g->m_soundManager) g->m_soundManager->Mute(g->m_userData.mute);
    g->engine().clock().SetTimeScale(1.0f);
    if (g->m_soundManager) g->m_soundManager->PlaySlide();
}

void Game::Continue(int secs) {
    Game* g = Hub("Continue");
    if (!g) return;
    // Also set by KillPlayer when it makes the offer; setting it here covers a Continue that no
    // offer came before.
    g->m_secondLifeUsed = true;
    g->m_onRetryPressed.RaiseEvent();
    if (g->m_controller)
        g->link().StartRessurecting();
    else
        platform::LogError("Game.Continue: no run controller to resurrect the player");
    // Time stands still from here until Resume, so whoever runs the count-down must not depend on
    // scaled time and must call Resume at its end.
    g->engine().clock().SetTimeScale(0.0f);
    bool started = false;
    g->m_onContinueCountDown.RaiseEvent(secs, started);
    // The listener reports back through the bool reference. If none sets it, nobody would call
    // Resume and the game would stay frozen at time scale 0.
    if (!started) {
        platform::LogError("Game.Continue: no continue menu for the count-down; resuming at once");
        Resume();
    }
}

// In endless mode the score must be at least 3. In level mode the level index must be at least 4
// with 3 or more points still missing: at level 10 a score of 7 allows the continue, a score of 8
// does not. Without a controller the level counts as 0, which refuses it.
bool Game::ContinueAllowed() const {
    if (m_secondLifeUsed) return false;
    if (m_userData.endlessMode) return m_score > 2;
    const int level = m_controller ? link().levelIndex() : 0;
    return level >= 4 && level - m_score >= 3;
}

void Game::KillPlayer() {
    Game* g = Hub("KillPlayer");
    if (!g) return;
    if (g->ContinueAllowed()) {
        // Spent when the offer is made, not when it is accepted, so a second death in the same run
        // goes straight to the game over.
        g->m_secondLifeUsed = true;
        if (!g->m_onContinueOffered.RaiseEvent())
            platform::LogError("Game.KillPlayer: no continue menu to offer the continue");
        // The run is not over yet: Continue or DeclineContinue decides how it goes on.
        return;
    }
    g->GameOverSteps();
}

void Game::DeclineContinue() {
    if (Game* g = Hub("DeclineContinue")) g->GameOverSteps();
}

void Game::GameOverSteps() {
    // Copied first, so a listener of onGameOver that switches the mode does not change which
    // report is made below.
    const bool endless = m_userData.endlessMode;
    // Logged before onGameOver, while the score and level are still those of the run that ended.
    if (m_analytics) {
        if (endless) {
            m_analytics->LogEvent("mode", "challenge_mode", "score_" + std::to_string(m_score));
        } else {
            m_analytics->LogEvent("mode", "level_mode", "failed");
            m_analytics->LogEvent("mode", "level_mode",
                                  "level_" + std::to_string(m_userData.currentLevel) + "_failed");
        }
    }
    m_onGameOver.RaiseEvent();
    if (endless) {
        // Only the highest threshold reached is reported.
        static constexpr int THRESHOLDS[] = {45, 40, 35};
        // Works only while the list is in descending order: a score of 42 fails 45, reports 40 and
        // stops, and a score below 35 reports nothing. The score is read after onGameOver, so a
        // listener that resets it changes the report.
        for (int threshold : THRESHOLDS) {
            if (m_score < threshold) continue;
            const std::string value = std::to_string(threshold);
            AppsFlyerConfig::afEventLog("CHALLENGE_MODE_SCORE_" + value + "_COMPLETED", {{"Score", value}});
            break;
        }
    }
    m_onGameOverDone.RaiseEvent();
}

// Does not compare with the old record; the caller must have done so. The event comes before the
// overwrite, so listeners can still read the previous highscore.
void Game::ScoreNewRecord(int record) {
    Game* g = Hub("ScoreNewRecord");
    if (!g) return;
    g->m_onNewRecord.RaiseEvent(record);
    if (g->m_analytics) g->m_analytics->LogEvent("new_record_event", "new_record_scored", record);
    // The record is saved as a float, which holds whole numbers exactly up to 16777216.
    g->m_userData.highscore = static_cast<float>(record);
    SaveGame();
}

// Endless mode has one counter; level mode raises the total and the current level's tries, and the
// total is what achievements receive. The counters stop at their maximum instead of overflowing.
// Nothing is saved or shown here: StartRun does both through SaveGame and SetAttemptsTexts.
void Game::IncrementAttempts() {
    Game* g = Hub("IncrementAttempts");
    if (!g) return;
    UserData& data = g->m_userData;
    int reported = 0;
    if (data.endlessMode) {
        reported = platform::SaturatingIncrement(data.endlessAttemptsCount);
    } else {
        reported = platform::SaturatingIncrement(data.attemptsCount);
        platform::SaturatingIncrement(data.currentLevelAttempts);
    }
    if (g->m_analytics)
        g->m_analytics->LogEvent("mode", data.endlessMode ? "challenge_mode" : "level_mode", "attempt");
    if (g->m_achievementsManager) g->m_achievementsManager->ReportAttempts(reported);
}

// Changes no progress: it reports currentLevel as it stands, so the caller must have advanced it
// before.
void Game::IncrementLevel() {
    Game* g = Hub("IncrementLevel");
    if (!g) return;
    const int level = g->m_userData.currentLevel;
    if (g->m_analytics) g->m_analytics->LogEvent("mode", "level_changed", "level_" + std::to_string(level));
    if (g->m_achievementsManager) g->m_achievementsManager->ReportLevel(level);
}

void Game::SetAttemptsTexts() {
    Game* g = Hub("SetAttemptsTexts");
    if (!g) return;
    const UserData& data = g->m_userData;
    // Level mode shows the tries of the current level, not the total that IncrementAttempts
    // reports.
    g->m_onAttemptsChanged.RaiseEvent(data.endlessMode ? data.endlessAttemptsCount
                                                       : data.currentLevelAttempts);
}

void Game::ShowIntro() {
    Game* g = Hub("ShowIntro");
    if (!g) return;
    CallLog::Record("Game.ShowIntro");
    // Set before the event, so its listeners already find the intro marked as showing.
    if (g->m_controller) g->link().SetShowingIntro(true);
    g->m_onIntroShown.RaiseEvent();
}

void Game::ShowTutorialScreen() {
    Game* g = Hub("ShowTutorialScreen");
    if (!g) return;
    if (g->m_controller) g->link().SetShowingTutorial(true);
    g->m_onTutorialShown.RaiseEvent();
}

// Returns before the picture exists: the routine captures it at the end of a frame, so the file at
// screenShotPath may be missing for a while.
void Game::TakeScreenshot() {
    Game* g = Hub("TakeScreenshot");
    if (!g) return;
    if (g->persistentDataPath.empty())
        platform::LogWarning("Game: no data folder; the screenshot is not kept");
    // Without a data folder this is "/screenshot.png", which is not empty. That is why the routine
    // tests persistentDataPath and not this path.
    screenShotPath = g->persistentDataPath + "/screenshot.png";
    g->StartRoutine(TakingScreenshot(g));
}

std::string Game::LocalTimeText() {
    return UserData::FormatGiftTime(Now());
}

bool Game::IsGiftReady() {
    const std::string& text = userData().lastTimeGiftWasRecieved;
    std::int64_t given = 0;
    if (!UserData::ParseGiftTime(text, given)) {
        // A text that cannot be read back (an older form, a hand-edited save) must not lock the gift forever.
        platform::LogWarning("Game: the last gift time '%s' cannot be read; the gift counts as ready",
                             text.c_str());
        return true;
    }
    // Six hours are 21600 seconds: a gift taken at 08:00:00 is not ready at 13:59:59 and is ready
    // at 14:00:00. Both times are local, so moving the clock back lengthens the wait, and a last
    // gift in the future counts as not ready.
    return static_cast<double>(Now() - given) >= GIFT_INTERVAL_HOURS * 3600.0;
}

void Game::HapticLight() {
    // Without a hub or a haptics service the three haptic calls do nothing and log nothing.
    if (m_instance && m_instance->m_platform.haptics) m_instance->m_platform.haptics->Light();
}
void Game::HapticMedium() {
    if (m_instance && m_instance->m_platform.haptics) m_instance->m_platform.haptics->Medium();
}
void Game::HapticHeavy() {
    if (m_instance && m_instance->m_platform.haptics) m_instance->m_platform.haptics->Heavy();
}

void Game::OpenFacebook() {
    OpenSocialPage(faceBookPage, m_userData.likedOnFacebook, true);
}
void Game::OpenTwitter() {
    OpenSocialPage(twitterPage, m_userData.followedOnTwitter, false);
}

// The flag is a reference into m_userData, so setting it here changes the progress that SaveGame
// writes.
void Game::OpenSocialPage(const std::string& url, bool& flag, bool facebook) {
    // A host without reachability counts as offline.
    if (!m_platform.reachability || !m_platform.reachability->IsConnected()) {
        if (m_platform.dialog)
            m_platform.dialog->ShowSubmit("Connection Error", "Please check your internet connection", "OK");
        else
            platform::LogError("Connection Error: Please check your internet connection");
        return;
    }
    if (m_platform.browser)
        m_platform.browser->OpenURL(url);
    else
        platform::LogError("Game: no system browser to open %s", url.c_str());
    if (m_analytics)
        m_analytics->LogEvent("social_event", facebook ? "facebook_button_pressed" : "twitter_button_pressed",
                              1);
    // Every press while online is logged, but the event below is raised only on the first one.
    if (flag) return;
    m_onSocialPageOpened.RaiseEvent(facebook);
    // Set after the event and before the save, so progress that a listener changed, such as a
    // reward, is part of the same save as the flag.
    flag = true;
    SaveGame();
}
