// The one function the page's tests read: what the game shows and holds, as JSON, and the figure of the
// first frame. Nothing else of the game is reachable from the page.
#include <string>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "actors/Player.h"
#include "app/web/WebApp.h"
#include "game/Game.h"
#include "game/UserData.h"
#include "platform/engine/Engine.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/UIManager.h"

namespace web {
namespace {

const char* ScreenName(scene::GameScene& game) {
    Controller& c = game.controller();
    UIManager* ui = game.hub().ui;
    if (c.isShowingIntro) return "title";
    if (c.isShowingTutorial) return "tutorial";
    if (ui) {
        if (ui->continueMenu && ui->continueMenu->visible()) return "continue";
        if (ui->levelCompletedScreen && ui->levelCompletedScreen->visible()) return "level_complete";
        if (ui->gameOverScreen && ui->gameOverScreen->visible()) return "game_over";
        if (ui->playScreen && ui->playScreen->tapToPlayButton.active) return "tap_to_play";
        if (ui->playScreen && ui->playScreen->continueButton.active) return "tap_to_continue";
    }
    if (c.player && c.player->dead()) return "dying";
    return "play";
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
    j["mode"] = data.endlessMode ? "endless" : "level";
    j["level"] = data.currentLevel;
    j["score"] = Game::score();
    j["lives"] = data.lives;
    j["active"] = c.active();
    j["distance"] = c.distance;
    // World units per second the player slides now (0 while it waits for a tutorial tap).
    j["speed"] = c.active() && !(c.player && c.player->dead()) ? c.speed * c.damp : 0.0f;
    int unlocked = 0;
    for (bool shape : data.shapesLockData)
        unlocked += shape ? 1 : 0;
    j["progress"] = {{"level", data.currentLevel},
                     {"coins", data.coins},
                     {"highscore", static_cast<int>(data.highscore)},
                     {"gamesPlayed", data.gamesPlayed},
                     {"unlockedShapes", unlocked},
                     {"completedTutorial", data.completedTutorial}};
    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    StandInButton shown[4];
    const int n = app->StandInButtons(shown, 4);
    for (int i = 0; i < n; ++i)
        buttons[shown[i].name] = {
            {"x", shown[i].x}, {"y", shown[i].y}, {"width", shown[i].width}, {"height", shown[i].height}};
    j["buttons"] = buttons;
    const CanvasLayout& l = app->layout();
    j["canvas"] = {{"width", l.cssWidth},
                   {"height", l.cssHeight},
                   {"pixelRatio", l.pixelRatio},
                   {"pixelWidth", l.pixelWidth},
                   {"pixelHeight", l.pixelHeight}};
    j["frames"] = app->frames();
    j["firstFrameMs"] = app->firstFrameMs();
    j["frameWorkMs"] = app->frameWorkMs();
    j["hidden"] = app->hidden();
    j["language"] = app->language();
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

EMSCRIPTEN_KEEPALIVE double quillfen_first_frame_ms() {
    web::WebApp* app = web::CurrentApp();
    return app ? app->firstFrameMs() : 0.0;
}
}
