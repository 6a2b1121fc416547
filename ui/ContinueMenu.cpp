// The continue offer's show and its count-down.
#include "ui/ContinueMenu.h"

#include <string>

#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/time/Routine.h"
#include "ui/UIManager.h"

namespace {

platform::Routine Countdown(ContinueMenu* menu, int secs, ContinueMenu::Action action, float speed) {
    menu->countDownText.active = true;
    while (secs > 0) {
        menu->countDownText.text = std::to_string(secs);
        --secs;
        co_await platform::WaitForRealSeconds{speed};
    }
    menu->countDownText.active = false;
    if (action) action();
}

} // namespace

void ContinueMenu::Show() {
    ScreenPanel::Show();
    turnsLeftText.text = std::to_string(Game::score());
}

void ContinueMenu::StartCountDown(Action action, float speed, int secs) {
    if (secs <= 0) {
        countDownText.active = false;
        if (action) action();
        return;
    }
    UIManager* director = Game::UI();
    if (!director) {
        platform::LogError("ContinueMenu: no screen director to run the count-down; continuing at once");
        if (action) action();
        return;
    }
    director->StartRoutine(Countdown(this, secs, std::move(action), speed));
}
