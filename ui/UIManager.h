// The screen director: holds the screens, owns the lives counter, and switches screens on the hub's events.
// The screens issue adds fades, the start menu's buttons, sharing and the heart animation.
#pragma once

#include "ui/UiStubs.h"

class ContinueMenu;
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
    RateUsScreen* rateUsScreen = nullptr;
    ShapeSelector* shapeSelector = nullptr;
    GameOverScreen* gameOverScreen = nullptr;
    SettingsScreen* settings = nullptr;
    // Menu bar of the start and game-over screens.
    platform::Node* topMenu = nullptr;
    PlayScreen* playScreen = nullptr;
    ContinueMenu* continueMenu = nullptr;
    LevelCompletedScreen* levelCompletedScreen = nullptr;
    TutorialScreen* tutorialScreen = nullptr;
    UiToggle muteToggle;
    UiButton playButton;
    UiButton challengeButton;
    UiToggle shadowsToggle;
    platform::Node* startPanel = nullptr;
    UiText introModeText;
    // Tries counter, written by Game::SetAttemptsTexts.
    UiText attemptsText;
    // Lives display; shown only in endless runs.
    platform::Node* livesRoot = nullptr;
    UiText livesText;
    UiButton shareButton;
    // Selects the taller banner gap of the play screen; nothing sets it.
    static inline bool _isIphoneX = false;

    void Init();
    void OnCloned(const platform::CloneMap& map) override;

    // Reads and writes the saved lives. Writing never stores below 0 and saves at every change.
    int lives() const;
    void SetLives(int value);

    // Nothing to do when the game has loaded; the listener stays as the entry point.
    void OnGameLoaded();
    void OnRunStarted();
    void OnGameOver();
    void OnMutePressed(bool mute);
    // The mode caption of the start menu and the play screen's level caption.
    void RefreshModeTexts();

    int heartAnimations() const { return m_heartAnimations; }

private:
    int m_heartAnimations = 0;
};
