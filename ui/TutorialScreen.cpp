// The tutorial overlay: the play button hands the tap to the run, the finger shows when to tap.
#include "ui/TutorialScreen.h"

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "run/Controller.h"
#include "services/SoundManager.h"

platform::Routine Tapping(TutorialScreen* screen, float speed) {
    screen->m_isTapping = true;
    // One stroke down to the tap and one back up, each lasting 1 / speed seconds of game time.
    for (int leg = 0; leg < 2; ++leg) {
        float f = 0.0f;
        while (f <= 1.0f) {
            screen->m_finger = leg == 0 ? f : 1.0f - f;
            co_await platform::NextFrame{};
            f += screen->engine().clock().deltaTime() * speed;
        }
        if (leg == 0) {
            if (screen->onTap) screen->onTap();
            Game::HapticMedium();
        }
    }
    screen->m_isTapping = false;
    screen->StartRoutine(Tapping(screen, 3.0f));
}

void TutorialScreen::Show() {
    elements.playButton.interactable = true;
    elements.tapToPlayText.fadeSeconds = 0.0f;
    elements.tapToPlayText.alpha = 0.0f;
    ScreenPanel::Show();
    elements.playButton.active = false;
    Invoke("ShowTapText", SHOW_TAP_TEXT_DELAY, [this] { ShowTapText(); });
    StartRoutine(Tapping(this, 3.0f));
}

void TutorialScreen::ShowTapText() {
    elements.playButton.active = true;
    elements.tapToPlayText.fadeSeconds = SHOW_TAP_TEXT_DELAY;
    elements.tapToPlayText.alpha = 1.0f;
}

void TutorialScreen::Tap(float speed) {
    if (m_isTapping || !nodePtr() || !node().activeInHierarchy()) return;
    StopAllRoutines();
    StartRoutine(Tapping(this, speed));
}

void TutorialScreen::OnStartPress() {
    HideWithAnimation();
    Controller* c = Game::controller();
    if (c) {
        c->state.slowDown = false;
        if (jump)
            c->Jump();
        else
            c->Turn();
    }
    elements.playButton.interactable = false;
    if (SoundManager* sound = Game::sound()) sound->PlaySlide();
}

void TutorialScreen::Update() {
    // A tap the run's input saw (the autopilot's, the space bar) presses the button too, also in the tenth of
    // a second before the button shows.
    if (!visible() || !elements.playButton.interactable) return;
    if (engine().input().GetMouseButtonDown(0)) OnStartPress();
}
