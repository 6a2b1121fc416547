// Screen director start-up, the start menu, the fades and the screens' side of the hub's events.
#include "ui/UIManager.h"

#include <string>

#include "game/Game.h"
#include "game/ScreenshotShare.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/time/Routine.h"
#include "services/CallLog.h"
#include "services/GameAnalytics.h"
#include "services/Local.h"
#include "services/SoundManager.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/ShapeSelector.h"
#include "ui/TextFormat.h"
#include "ui/TutorialScreen.h"

namespace {

// Durations in seconds. FadingOut waits its duration twice, to black and back, so the start fade
// lasts 0.4 s in all and the mode fade 1 s. INTRO_FADE is a single clearing, used both for the
// image's fade and for the timer that then switches the image off.
constexpr float INTRO_FADE = 0.2f;
constexpr float START_FADE = 0.2f;
constexpr float MODE_FADE = 0.5f;

void SetActive(platform::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// A missing screen is logged and start-up goes on, which is why the handlers below test each
// screen pointer before they use it.
void InitPanel(ScreenPanel* panel, const char* name) {
    if (panel)
        panel->Init();
    else
        platform::LogError("UIManager: the %s screen is missing", name);
}

void HidePanel(ScreenPanel* panel) {
    if (panel) panel->Hide();
}

// Fills the first occurrence of `key` and no later one; a text without the key comes back
// unchanged.
std::string Replace(std::string text, const char* key, const std::string& value) {
    const std::size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, std::char_traits<char>::length(key), value);
    return text;
}

} // namespace

// Moves heartFlight from 0 towards 1 at two units per second of the engine clock, so a flight
// takes about half a second. With frames of 0.125 s the view gets 0, 0.25, 0.5 and 0.75; the next
// step reaches 1, which ends the loop unshown, puts the heart back to rest and counts the burst.
platform::Routine HeartAnim(UIManager* director) {
    float t = 0.0f;
    while (t < 1.0f) {
        director->heartFlight = t;
        co_await platform::NextFrame{};
        t += 2.0f * director->engine().clock().deltaTime();
    }
    director->heartFlight = -1.0f;
    ++director->heartBursts;
}

// Writes only the targets of the fade and waits beside it: UiBinder moves the real image towards
// them. With a duration of 0.5 and no delay, the action runs at 0.5 s and the image goes off at 1
// s.
platform::Routine FadingOut(UIManager* director, UIManager::Action action, float duration, float delay) {
    director->m_fading = true;
    UiImage& fade = director->fadeImage;
    fade.fadeSeconds = 0.0f;
    fade.color.a = 0.0f;
    // A zero delay skips the wait altogether, so the fade to black begins in the same step as the
    // reset above.
    if (delay > 0.0f) co_await platform::WaitForRealSeconds{delay};
    fade.active = true;
    fade.fadeSeconds = duration;
    fade.color.a = 1.0f;
    co_await platform::WaitForRealSeconds{duration};
    // Runs while the picture is fully black, so whatever the action swaps is not seen changing. An
    // empty action still gives the full fade.
    if (action) action();
    // fadeSeconds still holds `duration`, so the way back takes as long as the way to black.
    fade.color.a = 0.0f;
    co_await platform::WaitForRealSeconds{duration};
    fade.active = false;
    // Cleared last: until here DisableFadeImage must leave the image on.
    director->m_fading = false;
}

// Subscribes first, then initialises and hides the screens, and last copies the saved record into
// the controls. The record is read here, so it must be loaded before this call.
void UIManager::Init() {
    CallLog::Record("UIManager.Init");
    SetActive(livesRoot, false);

    Game::onGameOver().AddListener(this, &UIManager::OnGameOver);
    Game::onGameLoaded().AddListener(this, &UIManager::OnGameLoaded);
    Game::onRunStart().AddListener(this, &UIManager::OnRunStarted);
    Game::onScoreChanged().AddListener(this, &UIManager::OnScoreChanged);
    Game::onCoinsChanged().AddListener(this, &UIManager::OnCoinsChanged);
    Game::onLivesChanged().AddListener(this, &UIManager::OnLivesChanged);
    Game::onRunStarting().AddListener(this, &UIManager::OnRunStarting);
    Game::onContinue().AddListener(this, &UIManager::OnContinued);
    Game::onContinueCountDown().AddListener(this, &UIManager::OnContinueCountDown);
    Game::onContinueOffered().AddListener(this, &UIManager::OnContinueOffered);
    Game::onGameOverDone().AddListener(this, &UIManager::OnGameOverDone);
    Game::onIntroShown().AddListener(this, &UIManager::OnIntroShown);
    Game::onTutorialShown().AddListener(this, &UIManager::OnTutorialShown);
    Game::onAttemptsChanged().AddListener(this, &UIManager::OnAttemptsChanged);
    Game::onShapeUnlocked().AddListener(this, &UIManager::OnShapeUnlocked);
    Game::onSocialPageOpened().AddListener(this, &UIManager::OnSocialPageOpened);
    Game::onForeground().AddListener(this, &UIManager::OnForeground);
    Game::onPauseAsked().AddListener(this, &UIManager::OnPauseAsked);

    // ScreenPanel turns off initialisation on awake, so the screens rely on these calls. They come
    // before the hiding below and before any caption is written to a screen.
    InitPanel(settings, "settings");
    if (shapeSelector)
        shapeSelector->Init();
    else
        platform::LogError("UIManager: the shape carousel is missing");
    InitPanel(rateUsScreen, "rate-us");
    InitPanel(playScreen, "play");
    InitPanel(tutorialScreen, "tutorial");
    InitPanel(gameOverScreen, "game-over");
    InitPanel(levelCompletedScreen, "level-complete");
    InitPanel(continueMenu, "continue");

    // The play screen is left out here; OnIntroShown and OnTutorialShown hide it.
    HidePanel(continueMenu);
    HidePanel(levelCompletedScreen);
    HidePanel(gameOverScreen);
    HidePanel(settings);
    HidePanel(tutorialScreen);
    HidePanel(rateUsScreen);

    const UserData& data = Game::userData();
    shadowsToggle.isOn = data.useShadows;
    if (castShadows) castShadows(data.useShadows);
    // The mute listener is attached already, so a saved mute reaches the sound and the other toggles.
    if (muteToggle.isOn != data.mute) {
        muteToggle.isOn = data.mute;
        OnMutePressed(data.mute);
    }

    // The picture starts black and clears.
    fadeImage.active = true;
    fadeImage.fadeSeconds = 0.0f;
    fadeImage.color = platform::Color{0.0f, 0.0f, 0.0f, 1.0f};
    fadeImage.fadeSeconds = INTRO_FADE;
    fadeImage.color.a = 0.0f;
    Invoke("DisableFadeImage", INTRO_FADE, [this] { DisableFadeImage(); });

    // Only the challenge entry waits for level 4; the endless button, the mode switch and play start endless
    // runs at once.
    challengeButton.interactable = data.currentLevel > 3;
    RefreshModeTexts();
    // Sharing needs at least one counted attempt: 0 leaves the button disabled, 1 enables it.
    shareButton.interactable = data.attemptsCount > 0;
    livesText.text = Padded(data.lives, 2);
    toastText.active = false;
    toastText.alpha = 0.0f;
}

// Points the copy at its own screens and nodes. The buttons, texts and images are values and need
// no remapping, but a new pointer to a screen or node belongs in this list, or the copy would go
// on driving the original's.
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

void UIManager::OnScoreChanged(int score) {
    if (!playScreen) return;
    // Undoes the end-of-level look set in ListenToRun, which shrinks the number and disables the
    // circle: the next score change brings both back.
    playScreen->scoreText.fontSize = 21;
    if (!playScreen->circle.enabled) playScreen->circle.enabled = true;
    playScreen->scoreText.text = std::to_string(score);
}

void UIManager::OnCoinsChanged(int coins) {
    const std::string text = std::to_string(coins);
    if (gameOverScreen) gameOverScreen->coinText.text = text;
    if (playScreen) playScreen->coinText.text = text;
}

void UIManager::OnLivesChanged(int previous, int lives) {
    // Only a loss in endless mode from at least one life flies the heart: 3 to 2 does, 2 to 3 and
    // 0 to -1 do not. The counter rises even when the node is inactive and no routine can show the
    // flight; the number is updated in every case.
    if (lives < previous && Game::userData().endlessMode && previous >= 1) {
        ++m_heartAnimations;
        if (nodePtr() && node().activeInHierarchy()) StartRoutine(HeartAnim(this));
    }
    livesText.text = Padded(lives, 2);
}

void UIManager::OnRunStarting(bool introClosed) {
    SetActive(topMenu, false);
    SetActive(livesRoot, Game::userData().endlessMode);
    if (playScreen) playScreen->ShowSpaceForAds(false);
    if (introClosed) muteToggle.active = false;
    if (tutorialScreen) tutorialScreen->elements.playButton.active = false;
    // A new run starts unpaused, whatever the last one left.
    if (playScreen) playScreen->ClearPause();
    // The visibility tests here and in the handlers below keep a screen that is already up from
    // playing its entrance again.
    if (playScreen && !playScreen->visible()) playScreen->ShowWithAnimation();
    if (tutorialScreen && tutorialScreen->visible()) tutorialScreen->HideWithAnimation();
}

void UIManager::OnContinued() {
    if (playScreen && !playScreen->visible()) playScreen->ShowWithAnimation();
}

// `started` is set only once the menu has taken the countdown. Without a menu it keeps the
// caller's value, so the caller can tell that nothing is counting.
void UIManager::OnContinueCountDown(int secs, bool& started) {
    if (!continueMenu) return;
    continueMenu->StartCountDown([] { Game::Resume(); }, 0.66f, secs);
    started = true;
}

void UIManager::OnContinueOffered() {
    if (!continueMenu)
        platform::LogError("Game.KillPlayer: no continue menu to offer the continue");
    else if (!continueMenu->visible())
        continueMenu->ShowWithAnimation();
}

void UIManager::OnGameOverDone() {
    if (rateUsScreen) rateUsScreen->showRateUsScreen();
}

void UIManager::OnIntroShown() {
    if (playScreen) playScreen->Hide();
}

void UIManager::OnTutorialShown() {
    if (playScreen) playScreen->Hide();
    if (tutorialScreen && !tutorialScreen->visible()) tutorialScreen->ShowWithAnimation();
}

void UIManager::OnAttemptsChanged(int attempts) {
    attemptsText.text = Local::Localize("TRIES") + "\n" + Padded(attempts, 2);
}

void UIManager::OnShapeUnlocked(int index) {
    if (shapeSelector) shapeSelector->UpdateCell(index);
}

// The two screens differ: the game-over screen removes the used button, while the settings screen
// keeps it in view but disabled.
void UIManager::OnSocialPageOpened(bool facebook) {
    if (gameOverScreen)
        (facebook ? gameOverScreen->facebookButton : gameOverScreen->twitterButton).active = false;
    if (settings) (facebook ? settings->facebookButton : settings->twitterButton).interactable = false;
}

void UIManager::OnForeground() {
    if (continueMenu) continueMenu->OnApplicationForeground();
}

void UIManager::OnPauseAsked() {
    if (!playScreen) return;
    // The tutorial of the first levels waits on its own button; a pause screen over it would hide that.
    if (tutorialScreen && tutorialScreen->visible()) return;
    playScreen->OnPausePressed();
}

void UIManager::FadeOut(Action action, float duration, float delay) {
    // Stopped routines never reach their closing lines, so the two resets below do that work: the
    // heart would otherwise hang in mid-flight and fading() would stay true. A fade stopped before
    // it reached black also loses its action, so FadeOut should not be given work that must
    // survive a second call.
    StopAllRoutines();
    heartFlight = -1.0f;
    m_fading = false;
    if (!nodePtr() || !node().activeInHierarchy()) {
        // Nothing can wait without the director's node; the action still happens.
        if (action) action();
        return;
    }
    StartRoutine(FadingOut(this, std::move(action), duration, delay));
}

// The intro timer may fire while a later fade is using the same image, for example when play is
// pressed within the first 0.2 s. The flag keeps that fade from losing its image.
void UIManager::DisableFadeImage() {
    if (!m_fading) fadeImage.active = false;
}

void UIManager::OnRunStarted() {
    const bool endless = Game::userData().endlessMode;
    SetActive(livesRoot, endless);
    if (gameOverScreen) gameOverScreen->HideWithAnimation();
    if (playScreen) {
        playScreen->ShowWithAnimation();
        // `active` follows the run, on here and off in OnGameOver. It is separate from `enabled`,
        // which the end of a level clears and the next score change restores.
        playScreen->circle.active = true;
        playScreen->endlessScoreObj = endless;
        playScreen->levelScoreObj = !endless;
    }
}

void UIManager::OnGameOver() {
    // Counted before the save, so the written record includes the attempt that has just ended.
    Game::IncrementAttempts();
    Game::SaveGame();
    if (gameOverScreen) gameOverScreen->ShowWithAnimation();
    if (playScreen) {
        playScreen->circle.active = false;
        playScreen->ClearPause();
    }
}

// One path for all the mute toggles: it brings the record, the three toggles and the sound into
// line, then saves. Writing isOn raises no event, since the toggles are plain data, so this does
// not call itself again.
void UIManager::OnMutePressed(bool mute) {
    Game::userData().mute = mute;
    muteToggle.isOn = mute;
    if (gameOverScreen) gameOverScreen->muteToggle.isOn = mute;
    if (settings) settings->muteToggle.isOn = mute;
    if (SoundManager* sound = Game::sound()) sound->Mute(mute);
    Game::SaveGame();
}

void UIManager::OnShadowsToggleChanged(bool enabled) {
    Game::userData().useShadows = enabled;
    shadowsToggle.isOn = enabled;
    Game::SaveGame();
    if (castShadows) castShadows(enabled);
}

void UIManager::RefreshModeTexts() {
    const UserData& data = Game::userData();
    introModeText.text = Local::Localize(data.endlessMode ? "ENDLESS MODE" : "LEVEL MODE");
    // The start menu's caption is already written by now, so a missing play screen costs only its
    // own caption.
    if (!playScreen) return;
    if (data.endlessMode)
        playScreen->levelText.text = Local::Localize("HIGH") + "\r\n" + Shortest(data.highscore);
    else
        playScreen->levelText.text = Local::Localize("LEVEL") + " \r\n" + std::to_string(data.currentLevel);
}

void UIManager::OnEndlessToggleChanged() {
    UserData& data = Game::userData();
    // The mode changes and is saved at once, but the captions wait for black, 0.5 s later. In
    // between, the record is already ahead of what the screen says.
    data.endlessMode = !data.endlessMode;
    Game::SaveGame();
    FadeOut([this] { RefreshModeTexts(); }, MODE_FADE, 0.0f);
}

void UIManager::OnEndlessModePressed() {
    if (GameAnalytics* a = Game::analytics()) a->LogEvent("menu_screen", "endless_button_pressed", 1);
    // Set rather than flipped, so a repeated press still means endless. It must come before
    // OnPlayPressed, whose steps depend on the mode.
    Game::userData().endlessMode = true;
    OnPlayPressed();
}

void UIManager::OnLevelModePressed() {
    if (GameAnalytics* a = Game::analytics()) a->LogEvent("menu_screen", "level_button_pressed", 0);
    Game::userData().endlessMode = false;
    OnPlayPressed();
}

void UIManager::OnPlayPressed() {
    if (gameOverScreen) gameOverScreen->SetTexts();
    StartGame();
}

void UIManager::StartGame() {
    FadeOut([this] { StartRunFromIntro(); }, START_FADE, 0.0f);
}

// Runs as the action of the start fade, so the menu disappears behind black. The menu is cleared
// before StartRun, so the run begins with it already gone.
void UIManager::StartRunFromIntro() {
    SetActive(startPanel, false);
    SetActive(topMenu, false);
    SetActive(livesRoot, Game::userData().endlessMode);
    playButton.active = false;
    Game::StartRun();
}

void UIManager::OnSharePressed() {
    const UserData& data = Game::userData();
    std::string text;
    // The inner call fills {0} and the outer one {1}: a score of 42 and a best of 57.5 give
    // "Scored 42" and "Top is 57.5".
    if (data.endlessMode)
        text = Replace(Replace(SHARE_SCORE_TEXT, "{0}", std::to_string(Game::score())), "{1}",
                       Shortest(data.highscore));
    else
        text = Replace(SHARE_LEVEL_TEXT, "{0}", std::to_string(data.currentLevel));
    platform::Log("sharecontent : %s", text.c_str());
    // The sheet may open outside the game (or a download start quietly): the player sees it went.
    if (ScreenshotShare::Share(text)) ShowToast(ScreenshotShare::Copied() ? "Copied" : "Shared");
}

void UIManager::ShowToast(const char* key) {
    toastText.text = Local::Localize(key);
    toastText.active = true;
    toastText.alpha = 1.0f;
    // Drops the timer of an earlier toast, so the new one gets its full time. With toasts at 0 s
    // and 1 s, the old timer would hide the second at 1.6 s instead of 2.6 s. The name must match
    // the one passed to Invoke.
    CancelInvoke("HideToast");
    Invoke("HideToast", TOAST_SECONDS, [this] {
        toastText.alpha = 0.0f;
        toastText.active = false;
    });
}

void UIManager::OnAchievementsPressed() {
    if (showAchievementsView)
        showAchievementsView();
    else
        platform::LogWarning("UIManager: no achievements view is set up");
}

void UIManager::OnLeaderboardPressed() {
    if (showLeaderboardView)
        showLeaderboardView();
    else
        platform::LogWarning("UIManager: no leaderboards view is set up");
}
