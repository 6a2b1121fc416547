// Screen director start-up, the lives counter and the screen switches on run start and game over.
#include "ui/UIManager.h"

#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "services/CallLog.h"
#include "services/Local.h"
#include "services/SoundManager.h"
#include "ui/ContinueMenu.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/GameOverScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/ShapeSelector.h"
#include "ui/TextFormat.h"
#include "ui/TutorialScreen.h"

namespace {

void SetActive(platform::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void InitPanel(ScreenPanel* panel, const char* name) {
    if (panel)
        panel->Init();
    else
        platform::LogError("UIManager: the %s screen is missing", name);
}

void HidePanel(ScreenPanel* panel) {
    if (panel) panel->Hide();
}

} // namespace

void UIManager::Init() {
    CallLog::Record("UIManager.Init");
    SetActive(livesRoot, false);

    Game::onGameOver().AddListener(this, &UIManager::OnGameOver);
    Game::onGameLoaded().AddListener(this, &UIManager::OnGameLoaded);
    Game::onRunStart().AddListener(this, &UIManager::OnRunStarted);

    InitPanel(settings, "settings");
    if (shapeSelector)
        shapeSelector->Init();
    else
        platform::LogError("UIManager: the shape carousel is missing");
    InitPanel(rateUsScreen, "rate-us");
    InitPanel(playScreen, "play");
    InitPanel(tutorialScreen, "tutorial");
    InitPanel(gameOverScreen, "game-over");
    InitPanel(continueMenu, "continue");
    InitPanel(levelCompletedScreen, "level-complete");

    HidePanel(continueMenu);
    HidePanel(levelCompletedScreen);
    HidePanel(gameOverScreen);
    HidePanel(settings);
    HidePanel(tutorialScreen);
    HidePanel(rateUsScreen);

    const UserData& data = Game::userData();
    shadowsToggle.isOn = data.useShadows;
    // The mute listener is attached already, so a saved mute reaches the sound and the other toggles.
    if (muteToggle.isOn != data.mute) {
        muteToggle.isOn = data.mute;
        OnMutePressed(data.mute);
    }

    challengeButton.interactable = data.currentLevel > 3;
    RefreshModeTexts();
    shareButton.interactable = data.attemptsCount > 0;
}

void UIManager::OnCloned(const platform::CloneMap& map) {
    rateUsScreen = map.Remap(rateUsScreen);
    shapeSelector = map.Remap(shapeSelector);
    gameOverScreen = map.Remap(gameOverScreen);
    settings = map.Remap(settings);
    topMenu = map.Remap(topMenu);
    playScreen = map.Remap(playScreen);
    continueMenu = map.Remap(continueMenu);
    levelCompletedScreen = map.Remap(levelCompletedScreen);
    tutorialScreen = map.Remap(tutorialScreen);
    startPanel = map.Remap(startPanel);
    livesRoot = map.Remap(livesRoot);
}

void UIManager::OnGameLoaded() {
    CallLog::Record("UIManager.OnGameLoaded");
}

int UIManager::lives() const {
    return Game::userData().lives;
}

void UIManager::SetLives(int value) {
    UserData& data = Game::userData();
    if (value < data.lives && data.endlessMode && data.lives >= 1) ++m_heartAnimations;
    if (value < 0) value = 0;
    data.lives = value;
    Game::SaveGame();
    livesText.text = Padded(value, 2);
}

void UIManager::OnRunStarted() {
    const bool endless = Game::userData().endlessMode;
    SetActive(livesRoot, endless);
    if (gameOverScreen) gameOverScreen->HideWithAnimation();
    if (playScreen) {
        playScreen->ShowWithAnimation();
        playScreen->circle.active = true;
        playScreen->endlessScoreObj = endless;
        playScreen->levelScoreObj = !endless;
    }
}

void UIManager::OnGameOver() {
    Game::IncrementAttempts();
    Game::SaveGame();
    if (gameOverScreen) gameOverScreen->ShowWithAnimation();
    if (playScreen) playScreen->circle.active = false;
}

void UIManager::OnMutePressed(bool mute) {
    Game::userData().mute = mute;
    if (gameOverScreen) gameOverScreen->muteToggle.isOn = mute;
    if (settings) settings->muteToggle.isOn = mute;
    if (SoundManager* sound = Game::sound()) sound->Mute(mute);
    Game::SaveGame();
}

void UIManager::RefreshModeTexts() {
    const UserData& data = Game::userData();
    introModeText.text = Local::Localize(data.endlessMode ? "ENDLESS MODE" : "LEVEL MODE");
    if (!playScreen) return;
    if (data.endlessMode)
        playScreen->levelText.text = Local::Localize("HIGH") + "\r\n" + Shortest(data.highscore);
    else
        playScreen->levelText.text = Local::Localize("LEVEL") + " \r\n" + std::to_string(data.currentLevel);
}
