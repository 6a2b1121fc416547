// The hub of the game: it holds every service, the saved progress, the lives, the shapes and themes,
// publishes them through static accessors and drives a run's start, pause, continue and end. It knows
// nothing above it: the screens listen to its events, and the run and the ground are reached through the
// SceneLink the scene set-up gives it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/RewardNotice.h"
#include "game/SceneLink.h"
#include "game/Shape.h"
#include "game/Theme.h"
#include "game/UserData.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/PlatformServices.h"
#include "platform/time/Routine.h"
#include "utilities/events/GameEvent.h"

namespace platform {
class Camera;
class KeyValueStore;
class Material;
} // namespace platform

// The services below the hub.
class AchievementManager;
class GameAnalytics;
class Local;
class LocalNotification;
class ScreenshotTaker;
class SoundManager;
// Above the hub: named only for the accessors, never used here.
class Controller;
class Player;
class TrajectoryRecorder;
class UIManager;

class Game : public platform::Cloneable<Game, platform::Behaviour> {
public:
    using UserData = ::UserData;
    using Event = HandyUtilities::Events::GameEvent<>;
    // Listeners receive the new record.
    using ScoreEvent = HandyUtilities::Events::GameEvent<int>;
    // Listeners receive the new value.
    using ValueEvent = HandyUtilities::Events::GameEvent<int>;
    // Listeners receive the count before and after.
    using ChangeEvent = HandyUtilities::Events::GameEvent<int, int>;
    // Listeners receive the yes or no the event names.
    using FlagEvent = HandyUtilities::Events::GameEvent<bool>;
    // Listeners receive the count-down's seconds and set `started` when they run it.
    using CountDownEvent = HandyUtilities::Events::GameEvent<int, bool&>;
    // Local wall-clock time in seconds from 1970-01-01 00:00:00 local (see UserData::FormatGiftTime).
    using WallClock = std::int64_t (*)();

    static constexpr const char* USER_DATA_PREFS_KEY = "userdata";
    // A stored record that is not JSON is kept here, once, before a fresh record replaces it.
    static constexpr const char* UNREADABLE_USER_DATA_KEY = "userdata.unreadable";
    static constexpr int NOTIFICATION_DELAY_SECONDS = 43200;
    static constexpr float GIFT_INTERVAL_HOURS = 6.0f;
    // A first launch dates the last gift this far back, so the gift is ready at once.
    static constexpr int FIRST_GIFT_AGE_HOURS = 7;

    // The scene's references to the services, set once by the scene set-up before Init.
    struct Services {
        ScreenshotTaker* screenTaker = nullptr;
        GameAnalytics* analytics = nullptr;
        AchievementManager* achievementsManager = nullptr;
        UIManager* uiManager = nullptr;
        Local* local = nullptr;
        SoundManager* soundManager = nullptr;
        TrajectoryRecorder* trajectory = nullptr;
        Player* player = nullptr;
    };

    Game();
    Game(const Game& other);
    ~Game() override;

    // ---- settings of the scene ----
    // Clears the whole key-value store at start-up.
    bool wipeSave = false;
    std::string storeURL;
    std::string shareText;
    std::string faceBookPage;
    std::string twitterPage;
    // The folder the screenshot is written to.
    std::string persistentDataPath;
    // The shared materials a theme recolours.
    platform::Material* spillMat = nullptr;
    platform::Material* obstacleMat0 = nullptr;
    platform::Material* obstacleMat1 = nullptr;
    platform::Material* pillarMat = nullptr;
    platform::Material* pathMat = nullptr;
    platform::Material* paintMat = nullptr;
    platform::Material* fogMat = nullptr;
    platform::Material* obstacleGradient = nullptr;
    platform::Material* coinMat = nullptr;
    platform::Material* arrowMat = nullptr;
    platform::Material* uiMainColor = nullptr;
    // The player shapes' material: a theme tints it with its paint, so the shape belongs to its world.
    platform::Material* playerMat = nullptr;
    Theme currentTheme;
    std::vector<Theme> themes;
    // The camera whose sky the theme colours and whose event mask start-up sets; the main camera when null.
    platform::Camera* mainCamera = nullptr;
    // Runs started since launch; not saved. Read by the rate-us prompt.
    int m_sessionCount = 0;
    // The reminder scheduler, made at start-up.
    std::unique_ptr<LocalNotification> localNotification;

    // ---- wiring, before Init ----
    void SetServices(const Services& services);
    void SetController(Controller* controller) { m_controller = controller; }
    // Without one, the hub starts no ground, screens or run and sees no run.
    void SetSceneLink(std::unique_ptr<SceneLink> link);
    void SetStore(platform::KeyValueStore* store) { m_store = store; }
    void SetPlatform(const platform::PlatformServices& services) { m_platform = services; }
    const platform::PlatformServices& platformServices() const { return m_platform; }
    void SetCharacterPrice(int price) { m_characterPrice = price; }
    void AddShape(const Shape& shape) { m_shapes.push_back(shape); }
    // The wall clock IsGiftReady and the first launch read; null restores the device's clock.
    static void SetWallClock(WallClock clock);

    // Start-up, in the hub's fixed order: localization, wipe, register, load, shape, components (ground,
    // screens, sound, run), onGameLoaded, intro, theme, sign-in, reminders, camera event mask.
    void Init();
    void Update() override;
    // The app goes to the background (true) or comes back (false). Coming back raises onForeground; going
    // away in the middle of a run raises onPauseAsked.
    void OnApplicationPause(bool pause);
    // Between the two: what counts real time for the player (the continue offer) holds.
    bool inBackground() const { return m_inBackground; }

    // ---- rewarded videos and the run's banner: what the ad policy and the screens offering videos hear ----
    using RewardEvent = HandyUtilities::Events::GameEvent<const RewardNotice&>;
    // A rewarded video paid its reward, or ended without it; the screen that offered the placement acts.
    static RewardEvent& onRewardGranted();
    static RewardEvent& onRewardFailed();
    // Raised last in StartRun, once the run is set up and saved.
    static Event& onRunUnderway();
    // This hub's onRunUnderway, for wiring made before Init makes it the hub.
    Event& runUnderwayEvent() { return m_onRunUnderway; }

private:
    RewardEvent m_onRewardGranted;
    RewardEvent m_onRewardFailed;
    Event m_onRunUnderway;

public:
    // ---- accessors (the hub must exist; without one they log and answer empty) ----
    static Game* instance() { return m_instance; }
    static Controller* controller();
    // The scene's player field; the run's own player is controller()->player, set by SetCurrentShape.
    static Player* player();
    static UIManager* UI();
    static SoundManager* sound();
    static GameAnalytics* analytics();
    static AchievementManager* achievementManager();
    static std::vector<Shape>& shapes();
    static UserData& userData();
    static TrajectoryRecorder* trajectory();
    static platform::KeyValueStore* store();
    // The hub's events, raised synchronously; listeners are added at start-up. A run's end raises
    // onGameOver (after its analytics), StartRun onRunStart (once the screens are up), Continue onContinue
    // (first), Init onGameLoaded (once the components started) and ScoreNewRecord onNewRecord.
    static Event& onGameOver();
    static Event& onRunStart();
    static Event& onContinue();
    static Event& onGameLoaded();
    static ScoreEvent& onNewRecord();
    // Raised by SetScore, SetCoins and SetLives once the value is stored.
    static ValueEvent& onScoreChanged();
    static ValueEvent& onCoinsChanged();
    static ChangeEvent& onLivesChanged();
    // StartRun, before onRunStart: the screens make way for the run (the menus leave, the play screen comes
    // up); true when the intro closed with it.
    static FlagEvent& onRunStarting();
    // Continue, once the player stands again: the count-down runs (a run without a listener that starts it
    // resumes at once).
    static CountDownEvent& onContinueCountDown();
    // KillPlayer opens the continue offer.
    static Event& onContinueOffered();
    // The last step of a game over, after onGameOver: the rate-us prompt may show.
    static Event& onGameOverDone();
    static Event& onIntroShown();
    static Event& onTutorialShown();
    // SetAttemptsTexts: the tries of the current mode.
    static ValueEvent& onAttemptsChanged();
    // A shape was unlocked (its index).
    static ValueEvent& onShapeUnlocked();
    // A social page was opened for the first time; true for the Facebook page, false for Twitter.
    static FlagEvent& onSocialPageOpened();
    static Event& onForeground();
    // The app went to the background in the middle of a run, a second or more into it.
    static Event& onPauseAsked();
    static int score();
    // Raises onScoreChanged.
    static void SetScore(int value);
    static int coins();
    // Raises onCoinsChanged; does not save.
    static void SetCoins(int value);
    // The saved lives. Writing never stores below 0, saves and raises onLivesChanged.
    static int lives();
    static void SetLives(int value);
    static int characterPrice();
    static platform::Color paintColor();
    bool secondLifeUsed() const { return m_secondLifeUsed; }
    static inline int previousScore = 0;
    // Seconds of scaled game time played in the current run.
    static inline float sessionTime = 0.0f;
    // Full path of the last screenshot; empty until the first one.
    static inline std::string screenShotPath;

    // ---- the run's life cycle ----
    static void StartRun();
    static void Pause();
    static void Resume();
    static void Continue(int secs);
    // The player died for good: open the continue offer once per run when allowed, else end the run.
    static void KillPlayer();
    // The continue offer declined or timed out: the same game-over steps as a death without an offer.
    static void DeclineContinue();
    // Raises onNewRecord, then saves the record.
    static void ScoreNewRecord(int record);
    static void IncrementAttempts();
    static void IncrementLevel();
    // Raises onAttemptsChanged.
    static void SetAttemptsTexts();
    // Raise onIntroShown and onTutorialShown.
    static void ShowIntro();
    static void ShowTutorialScreen();
    static void TakeScreenshot();
    static bool IsGiftReady();
    // The local date and time now, in the form the gift time is saved in.
    static std::string LocalTimeText();
    static void HapticLight();
    static void HapticMedium();
    static void HapticHeavy();
    void OpenFacebook();
    void OpenTwitter();

    // ---- saved progress ----
    static void LoadSave();
    static void SaveGame();
    // Writes a save that waited for the run to stop (the host calls it on exit and on going to the
    // background).
    void FlushPendingSave();
    bool savePending() const { return m_savePending; }

    // ---- shapes and themes ----
    static void SetTheme(const Theme& theme);
    static void SetCurrentShape(Shape& shape);
    // Null when the coins are short; raises onShapeUnlocked before the coins are paid.
    static Shape* UnlockShape(Shape& shape);
    static Shape* UnlockShape(int index);
    // The picked shape (whether or not it could be paid), or null when every shape is unlocked.
    static Shape* UnlockRandomShape();
    static bool HasLockedCharacters();

private:
    static Game* Hub(const char* operation);
    // The scene's link, or a stand-in that has nothing when none was given.
    SceneLink& link() const;
    void LoadComponents();
    void OnAuthenticate(bool success);
    void OpenSocialPage(const std::string& url, bool& flag, bool facebook);
    void GameOverSteps();
    void WriteSave();
    // The player is sliding in a run: saves wait until it stops.
    bool InPlay() const;
    bool m_savePending = false;
    bool ContinueAllowed() const;
    static std::int64_t Now();

    // Scene references.
    ScreenshotTaker* m_screenTaker = nullptr;
    GameAnalytics* m_analytics = nullptr;
    AchievementManager* m_achievementsManager = nullptr;
    UIManager* m_uiManager = nullptr;
    Local* m_local = nullptr;
    SoundManager* m_soundManager = nullptr;
    Player* m_player = nullptr;
    Controller* m_controller = nullptr;
    TrajectoryRecorder* m_sceneTrajectory = nullptr;
    platform::KeyValueStore* m_store = nullptr;
    platform::PlatformServices m_platform;
    std::unique_ptr<SceneLink> m_link;
    int m_characterPrice = 1;

    std::vector<Shape> m_shapes;
    Event m_onGameOver;
    Event m_onRunStart;
    Event m_onRetryPressed;
    Event m_onGameLoaded;
    ScoreEvent m_onNewRecord;
    ValueEvent m_onScoreChanged;
    ValueEvent m_onCoinsChanged;
    ChangeEvent m_onLivesChanged;
    FlagEvent m_onRunStarting;
    CountDownEvent m_onContinueCountDown;
    Event m_onContinueOffered;
    Event m_onGameOverDone;
    Event m_onIntroShown;
    Event m_onTutorialShown;
    ValueEvent m_onAttemptsChanged;
    ValueEvent m_onShapeUnlocked;
    FlagEvent m_onSocialPageOpened;
    Event m_onForeground;
    Event m_onPauseAsked;
    UserData m_userData;
    int m_score = 0;
    bool m_secondLifeUsed = false;
    bool m_inBackground = false;

    static inline Game* m_instance = nullptr;
    static inline TrajectoryRecorder* m_trajectory = nullptr;
    static inline WallClock s_wallClock = nullptr;
};
