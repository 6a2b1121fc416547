// The one function the page's tests read: what the game shows and holds, as JSON, and the figure of the
// first frame. Nothing else of the game is reachable from the page.
#include <string>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "actors/Player.h"
#include "app/web/WebApp.h"
#include "game/Game.h"
#include "game/MotionSettings.h"
#include "game/UserData.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSelectable.h"
#include "run/Controller.h"
#include "scene/GameInterface.h"
#include "scene/GameScene.h"
#include "services/Local.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameDialog.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/TutorialScreen.h"
#include "ui/UIManager.h"

namespace web {
namespace {

const char* ScreenName(scene::GameScene& game) {
    Controller& c = game.controller();
    UIManager* ui = game.hub().ui;
    const InGameDialog* dialog = game.hub().screens.dialog;
    if (dialog && dialog->open()) return "dialog";
    if (c.intro.isShowingIntro) return "start_menu";
    if (ui) {
        if (ui->settings && ui->settings->visible()) return "settings";
        // The rate-us card comes over the game-over screen.
        if (ui->rateUsScreen && ui->rateUsScreen->visible()) return "rate_us";
        if (ui->continueMenu && ui->continueMenu->visible()) return "continue";
        if (ui->levelCompletedScreen && ui->levelCompletedScreen->visible()) return "level_complete";
        if (ui->gameOverScreen && ui->gameOverScreen->visible()) return "game_over";
    }
    if (ui && ui->tutorialScreen && ui->tutorialScreen->visible()) return "tutorial";
    if (ui && ui->playScreen && ui->playScreen->tapToPlayButton.active) return "tap_to_play";
    if (ui && ui->playScreen && ui->playScreen->continueButton.active) return "tap_to_continue";
    if (c.settings.player && c.settings.player->dead()) return "dying";
    return "play";
}

// The buttons a test presses, by their node's path under the canvas.
struct ButtonPath {
    const char* name;
    const char* path;
};
constexpr ButtonPath BUTTONS[] = {
    {"play", "StartPanel/PlayButton"},
    {"mode_switch", "StartPanel/ModeSwitch"},
    {"level_mode", "StartPanel/LevelMode"},
    {"endless_mode", "StartPanel/EndlessMode"},
    {"install", "StartPanel/Install"},
    {"tutorial", "TutorialScreen/PlayButton"},
    {"tap_to_play", "PlayScreen/TapToPlayArea"},
    {"tap_to_continue", "PlayScreen/ContinueArea"},
    {"pause", "PlayScreen/Pause"},
    {"resume", "PlayScreen/Paused/Resume"},
    {"continue_cancel", "ContinueMenu/Card/Cancel"},
    {"continue_pay", "ContinueMenu/Card/PayCoins"},
    {"continue_video", "ContinueMenu/Card/WatchVideo"},
    {"retry", "GameOverScreen/Retry"},
    {"game_over_play", "GameOverScreen/Play"},
    {"rate_us", "GameOverScreen/RateUs"},
    {"share", "GameOverScreen/Share"},
    {"next", "LevelCompleted/Card/Next"},
    {"level_complete_endless", "LevelCompleted/Card/Endless"},
    {"settings", "TopMenu/Settings"},
    {"website", "SettingsScreen/Card/WebSite"},
    {"settings_back", "SettingsScreen/Card/Back"},
    {"dialog_ok", "NativeDialog/Card/Submit"},
    {"message_ok", "MessageDialog/Card/Okay"},
    {"rate_later", "RateUsScreen/Card/Later"},
};

// Each shown button's rect as last drawn, in CSS pixels from the canvas's top left, and whether a press at
// its centre reaches it and it takes presses (false while a fade or another screen covers it, or while it is
// switched off, as the endless button is until level 4).
nlohmann::ordered_json Buttons(scene::GameScene& game, const platform::UiCanvas& canvas,
                               const CanvasLayout& l) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    const platform::Node* root = game.hub().canvas;
    if (!root || l.pixelWidth <= 0 || l.pixelHeight <= 0) return out;
    const double toCssX = l.cssWidth / l.pixelWidth, toCssY = l.cssHeight / l.pixelHeight;
    const double scale = canvas.scale();
    for (const ButtonPath& b : BUTTONS) {
        platform::Node* node = root->Find(b.path);
        if (!node || !node->activeInHierarchy()) continue;
        const auto* rect = node->GetComponent<platform::RectTransform>();
        if (!rect) continue;
        const platform::CanvasRect r = rect->lastFrame().world();
        if (r.width() <= 0.0f || r.height() <= 0.0f) continue;
        const double x = r.min.x * scale * toCssX, w = r.width() * scale * toCssX;
        const double y = l.cssHeight - r.max.y * scale * toCssY, h = r.height() * scale * toCssY;
        const platform::RectTransform* hit = canvas.Raycast(r.center() * static_cast<float>(scale));
        const bool reaches = hit && (hit->nodePtr() == node || hit->nodePtr()->IsChildOf(node));
        const auto* selectable = node->GetComponent<platform::UiSelectable>();
        const bool interactable = !selectable || selectable->interactable();
        out[b.name] = {
            {"x", x}, {"y", y}, {"width", w}, {"height", h}, {"tappable", reaches && interactable}};
    }
    return out;
}

std::string StateJson() {
    nlohmann::ordered_json j;
    WebApp* app = CurrentApp();
    if (!app || !app->game()) {
        j["screen"] = "loading";
        return j.dump();
    }
    scene::GameScene& game = *app->game();
    const UserData& data = Game::userData();
    Controller& c = game.controller();
    j["screen"] = ScreenName(game);
    UIManager* ui = game.hub().ui;
    // The tutorial's stops wait for a press on its tap area.
    j["tutorialWaiting"] = ui && ui->tutorialScreen && ui->tutorialScreen->visible() &&
                           ui->tutorialScreen->elements.playButton.active &&
                           ui->tutorialScreen->elements.playButton.interactable;
    j["fading"] = ui && ui->fading();
    // Whether a tap on the open world turns the player now (levels 1 and 2 take theirs through the tutorial).
    j["tapsTurn"] = c.active() && !c.intro.isShowingTutorial && !c.intro.isShowingIntro &&
                    c.state.currentLevel.index >= 3;
    j["mode"] = data.endlessMode ? "endless" : "level";
    j["level"] = data.currentLevel;
    j["score"] = Game::score();
    j["lives"] = data.lives;
    j["active"] = c.active();
    // The pause as the player meets it: waiting for the resume button, or counting 3, 2, 1; and the game
    // clock, which stands still while paused.
    j["paused"] = ui && ui->playScreen && ui->playScreen->paused();
    j["countingDown"] = ui && ui->playScreen && ui->playScreen->countingDown();
    j["gameTime"] = game.engine().clock().time();
    j["timeScale"] = game.engine().clock().timeScale();
    j["sessionTime"] = Game::sessionTime;
    // The word a press left on the screen ("Shared", "Copied"), empty when none shows.
    j["toast"] = ui && ui->toastText.active ? ui->toastText.text : std::string();
    j["distance"] = c.state.distance;
    // World units per second the player slides now (0 while it waits for a tutorial tap).
    // The player's length along the path: the turn takes taps within a player length and a half of the
    // corner.
    j["playerLength"] = c.settings.player ? c.settings.player->meshSize().z : 0.0f;
    j["speed"] = c.active() && !(c.settings.player && c.settings.player->dead())
                     ? c.settings.speed * c.state.damp
                     : 0.0f;
    int unlocked = 0;
    for (bool shape : data.shapesLockData)
        unlocked += shape ? 1 : 0;
    j["progress"] = {{"level", data.currentLevel},
                     {"coins", data.coins},
                     {"highscore", static_cast<int>(data.highscore)},
                     {"gamesPlayed", data.gamesPlayed},
                     {"unlockedShapes", unlocked},
                     {"completedTutorial", data.completedTutorial}};
    // The start menu's one-line note on the launch that runs a new build.
    const platform::Node* note =
        game.hub().canvas ? game.hub().canvas->Find("StartPanel/UpdateNote") : nullptr;
    j["updateNote"] = note && note->activeInHierarchy();
    const CanvasLayout& l = app->layout();
    const scene::GameInterface* face = app->interface();
    if (face && face->canvas())
        j["buttons"] = Buttons(game, *face->canvas(), l);
    else
        j["buttons"] = nlohmann::ordered_json::object();
    j["canvas"] = {{"width", l.cssWidth},
                   {"height", l.cssHeight},
                   {"pixelRatio", l.pixelRatio},
                   {"pixelWidth", l.pixelWidth},
                   {"pixelHeight", l.pixelHeight}};
    // The interface's arrangement and its CSS pixels per canvas unit (a phone on its side reads as upright).
    if (face && face->canvas() && l.pixelWidth > 0) {
        j["canvas"]["landscape"] = face->canvas()->landscape();
        j["canvas"]["uiScale"] = face->canvas()->scale() * l.cssWidth / l.pixelWidth;
    }
    j["frames"] = app->frames();
    j["firstFrameMs"] = app->firstFrameMs();
    j["frameWorkMs"] = app->frameWorkMs();
    j["frameWorkMedianMs"] = app->frameWork().MedianMs();
    j["frameWorkFrames"] = app->frameWork().frames();
    j["hidden"] = app->hidden();
    j["language"] = app->language();
    j["gameLanguage"] = Local::LanguageName(Local::currentLang());
    j["reduceMotion"] = MotionSettings::reduceMotion();
    if (face) {
        j["textBakes"] = face->bakes();
        if (const platform::TextSystem* text = face->canvas() ? face->canvas()->textSystem() : nullptr)
            j["atlas"] = {{"width", text->atlas().width()},
                          {"height", text->atlas().height()},
                          {"glyphs", text->atlas().glyphCount()},
                          {"misses", text->atlas().misses()},
                          {"missingCharacters", text->bakeMissing()},
                          {"firstMissing", static_cast<unsigned>(text->bakeFirstMissing())}};
    }
    return j.dump();
}

} // namespace
} // namespace web

extern "C" {

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* quillfen_state() {
    static std::string text;
    text = web::StateJson();
    return text.c_str();
}

// Starts the frame-work median afresh, as a measured run begins.
EMSCRIPTEN_KEEPALIVE void quillfen_frame_work_reset() {
    if (web::WebApp* app = web::CurrentApp()) app->frameWork().Reset();
}

EMSCRIPTEN_KEEPALIVE double quillfen_first_frame_ms() {
    web::WebApp* app = web::CurrentApp();
    return app ? app->firstFrameMs() : 0.0;
}
}
