// The screen director: holds the screens, runs the start menu, fades through black and does the screens'
// side of every hub event (score, coins, lives, the run's start, continue and end).
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/base/InplaceFunction.h"
#include "ui/UiStubs.h"

class ContinueMenu;
class Controller;
class LevelCompletedScreen;
class GameOverScreen;
class PlayScreen;
class RateUsScreen;
class SettingsScreen;
class ShapeSelector;
class TutorialScreen;

namespace platform {
class Node;
}

class UIManager : public platform::Cloneable<UIManager, platform::Behaviour> {
public:
    using Action = platform::InplaceFunction<void()>;

    UiButton challengeButton;
    RateUsScreen* rateUsScreen = nullptr;
    ShapeSelector* shapeSelector = nullptr;
    LevelCompletedScreen* levelCompletedScreen = nullptr;
    GameOverScreen* gameOverScreen = nullptr;
    SettingsScreen* settings = nullptr;
    // Menu bar of the start and game-over screens.
    platform::Node* topMenu = nullptr;
    PlayScreen* playScreen = nullptr;
    ContinueMenu* continueMenu = nullptr;
    TutorialScreen* tutorialScreen = nullptr;
    UiToggle muteToggle;
    UiButton playButton;
    UiButton endlessModeyButton;
    UiButton levelModeButton;
    // Full-screen black image of the fades.
    UiImage fadeImage;
    UiToggle shadowsToggle;
    UiButton endlessButton;
    platform::Node* startPanel = nullptr;
    UiText introModeText;
    // Tries counter, written on Game::onAttemptsChanged.
    UiText attemptsText;
    // Lives display (the hub's count); shown only in endless runs.
    platform::Node* livesRoot = nullptr;
    UiText livesText;
    UiButton shareButton;
    // A short word over every screen that says what a press did ("Shared", "Copied"), for TOAST_SECONDS.
    UiText toastText;
    static constexpr float TOAST_SECONDS = 1.6f;
    // The share sheet's messages: they leave the game, so no glyph of theirs (the emoji) is drawn here.
    static constexpr const char* SHARE_SCORE_TEXT =
        "😡 Nooo! So close. Scored {0} on #Quillfen. 🎉 Top is {1}. Play now!";
    static constexpr const char* SHARE_LEVEL_TEXT =
        "😱 💥 I’m on level {0}. Having a blast in #Quillfen. Play now!";
    // The game-over screen's shorter form of the level message, kept in the table beside the others.
    static constexpr const char* SHARE_LEVEL_SHORT_TEXT = "😱 💥 I’m on level {0} in #Quillfen. Play now!";
    // The second heart's flight from the lives heart to the director, 0..1; below 0 it rests on the heart.
    float heartFlight = -1.0f;
    // Bursts when the flying heart lands (the view plays it).
    int heartBursts = 0;
    // Selects the taller banner gap of the play screen; nothing sets it.
    static inline bool _isIphoneX = false;
    // The game-services views; set up with the scene (none: the press is logged and ignored).
    std::function<void()> showAchievementsView;
    std::function<void()> showLeaderboardView;
    // The scene's light: hard shadows or none. Set up by the host that draws them.
    std::function<void(bool)> castShadows;

    // Subscribes to the hub's events (the hub must exist) and starts the screens.
    void Init();
    void OnCloned(const platform::CloneMap& map) override;
    // Subscribes the screens to what the run shows (UIManagerRun.cpp); once, at start-up.
    void ListenToRun(Controller& controller);

    // Fades to black over `duration` real seconds after `delay`, runs `action`, fades back. Stops every
    // routine of the director first, so two fades never overlap.
    void FadeOut(Action action, float duration, float delay);
    bool fading() const { return m_fading; }

    // Nothing to do when the game has loaded; the listener stays as the entry point.
    void OnGameLoaded();
    void OnRunStarted();
    void OnGameOver();
    // The hub's other events, each the screens' side of the hub's change.
    void OnScoreChanged(int score);
    void OnCoinsChanged(int coins);
    // A lost endless life flies the heart.
    void OnLivesChanged(int previous, int lives);
    void OnRunStarting(bool introClosed);
    void OnContinued();
    void OnContinueCountDown(int secs, bool& started);
    void OnContinueOffered();
    void OnGameOverDone();
    void OnIntroShown();
    void OnTutorialShown();
    void OnAttemptsChanged(int attempts);
    void OnShapeUnlocked(int index);
    void OnSocialPageOpened(bool facebook);
    void OnForeground();
    void OnPauseAsked();
    void OnMutePressed(bool mute);
    void OnShadowsToggleChanged(bool enabled);
    // The mode caption of the start menu and the play screen's level caption.
    void RefreshModeTexts();

    // The start menu.
    void OnEndlessToggleChanged();
    void OnEndlessModePressed();
    void OnLevelModePressed();
    void OnPlayPressed();
    void OnSharePressed();
    // Shows the localized `key` as the toast.
    void ShowToast(const char* key);
    void OnAchievementsPressed();
    void OnLeaderboardPressed();
    static bool IsIphoneXCheck() { return false; }

    int heartAnimations() const { return m_heartAnimations; }

private:
    friend platform::Routine HeartAnim(UIManager* director);
    friend platform::Routine FadingOut(UIManager* director, Action action, float duration, float delay);
    void StartGame();
    void StartRunFromIntro();
    void DisableFadeImage();

    int m_heartAnimations = 0;
    bool m_fading = false;
};
