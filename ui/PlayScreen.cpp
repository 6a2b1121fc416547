// The play screen's texts, pause and resume count-down, tap to play, messages and banner room.
#include "ui/PlayScreen.h"

#include <cmath>
#include <string>

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/time/Routine.h"
#include "run/Controller.h"
#include "services/Local.h"
#include "services/SoundManager.h"
#include "ui/TextFormat.h"
#include "ui/UIManager.h"

namespace {
// Indexed by the count itself, which runs 3, 2, 1; "0" only keeps index and digit equal.
constexpr const char* COUNT_DIGITS[] = {"0", "1", "2", "3"};
} // namespace

void PlayScreen::Init() {
    DynamicUI::DUIElement::Init();
    coinText.text = std::to_string(Game::userData().coins);
    tipText.alpha = 0.0f;
    countDown.active = false;
    // Room for the widest count so writing a digit never grows the text.
    countDown.text.reserve(8);
    scoreText.text.reserve(16);
    tapToPlay.alpha = 0.0f;
    tapToPlayButton.active = false;
    messageText.active = false;
    messageText.alpha = 0.0f;
    continueButton.active = false;
}

void PlayScreen::Show() {
    levelText.active = true;
    attemptTxt.active = true;
    ScreenPanel::Show();
    resumeButton.active = false;
    tipText.alpha = 1.0f;
    // The tip goes to zero alpha after 2 seconds, but its text stays active.
    Invoke("HideTipText", TIP_SECONDS, [this] { tipText.alpha = 0.0f; });
}

void PlayScreen::Update() {
    if (!resumeButton.active) return;
    // Unscaled time keeps the button bobbing while the game clock is paused.
    m_bobTime += engine().clock().unscaledDeltaTime();
    constexpr float TWO_PI = 6.2831853f;
    // One sine wave per period: with amplitude 12 and period 1.2, the offset is 12 at 0.3 s, 0 at
    // 0.6 s and -12 at 0.9 s.
    resumeButtonOffset = resumeBobAmplitude * std::sin(TWO_PI * m_bobTime / resumeBobPeriod);
}

// Harmless when nothing is counting: the routine is stopped only if the flag is set, and the rest
// just resets state.
void PlayScreen::StopCountDown() {
    if (m_countingDown) StopRoutine(m_countDown);
    m_countDown = {};
    m_countingDown = false;
    countDown.active = false;
}

void PlayScreen::OnPausePressed() {
    // The count-down would restart the clock while the player is away.
    StopCountDown();
    Game::Pause();
    resumeButton.active = true;
    pauseButton.active = false;
    m_bobTime = 0.0f;
}

// Shows each digit for COUNT_STEP, so the clock restarts after 3 x 0.5 = 1.5 real seconds. The
// routine uses the raw screen pointer after every wait, so the screen must still exist whenever it
// resumes.
platform::Routine ResumeCountDown(PlayScreen* screen) {
    screen->m_countingDown = true;
    screen->countDown.active = true;
    int count = 3;
    while (count > 0) {
        screen->countDown.text = COUNT_DIGITS[count];
        --count;
        co_await platform::WaitForRealSeconds{PlayScreen::COUNT_STEP};
    }
    Game::Resume();
    screen->countDown.active = false;
    screen->m_countingDown = false;
    // The finished routine drops its own flag and handle, so a later StopCountDown does not try to
    // stop it.
    screen->m_countDown = {};
    // The pause button comes back with the running clock, so a pause is never taken mid count-down.
    screen->pauseButton.active = true;
    if (Controller* c = Game::controller()) {
        // Both jump flags are cleared first, so JumpIfNeeded does not see a jump state left from
        // before the pause.
        c->state.isJumping = false;
        c->state.waitingForJumpAgain = false;
        c->JumpIfNeeded();
    }
}

void PlayScreen::OnResume() {
    // A second press during the count-down is ignored; otherwise two routines would run and only
    // the later handle would be kept.
    if (m_countingDown) return;
    // From here paused() is false, although the game clock stays stopped until the count-down
    // ends.
    resumeButton.active = false;
    resumeButtonOffset = 0.0f;
    m_countDown = StartRoutine(ResumeCountDown(this));
}

void PlayScreen::ClearPause() {
    StopCountDown();
    resumeButton.active = false;
    resumeButtonOffset = 0.0f;
    // A count-down stopped early never reaches its own line that brings the pause button back, so
    // it is done here.
    pauseButton.active = true;
}

void PlayScreen::ShowMessage(const std::string& msg, float duration) {
    messageText.text = msg;
    messageText.active = true;
    messageText.alpha = 1.0f;
    // Hiding takes two steps: with a duration of 2, alpha drops to 0 at 2 s and the text is
    // deactivated at 2.4 s, which leaves the view MESSAGE_FADE to fade it.
    Invoke("HideMessageText", duration, [this] {
        messageText.alpha = 0.0f;
        Invoke("DisableMessageText", MESSAGE_FADE, [this] { DisableMessageText(); });
    });
}

void PlayScreen::DisableMessageText() {
    messageText.active = false;
}

void PlayScreen::ShowSpaceForAds(bool show) {
    if (show)
        textRootPosition = {0.0f, UIManager::_isIphoneX ? -70.0f : -45.0f};
    else
        textRootPosition = {0.0f, 0.0f};
}

void PlayScreen::SetLevelText() {
    const UserData& data = Game::userData();
    if (data.endlessMode)
        levelText.text = Local::Localize("HIGH") + "\r\n" + Shortest(data.highscore);
    else
        levelText.text = Local::Localize("LEVEL") + " \r\n" + Padded(data.currentLevel, 3);
}

void PlayScreen::ShowTapToPlayButton() {
    tapToPlayButton.active = true;
    tapToPlay.alpha = 1.0f;
}

// Also serves the continue button, so both touch areas are cleared whichever one was pressed.
void PlayScreen::OnTapToPlayPressed() {
    if (SoundManager* sound = Game::sound()) sound->Play(sound->buttonTap, 1.0f);
    tapToPlay.alpha = 0.0f;
    tapToPlayButton.active = false;
    continueButton.active = false;
    if (Controller* c = Game::controller()) c->SetActive(true);
    if (SoundManager* sound = Game::sound()) sound->PlaySlide();
}

void PlayScreen::ShowContinueButton() {
    continueButton.active = true;
}
