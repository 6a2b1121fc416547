// The hub's saved progress, shapes and themes: load and save the record, select and unlock shapes, recolour.
#include <string>

#include "actors/Player.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Node.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/KeyValueStore.h"
#include "run/Controller.h"
#include "services/CallLog.h"
#include "services/GameAnalytics.h"
#include "ui/ShapeSelector.h"
#include "ui/UIManager.h"

namespace {

// How much of the paint colour the player shape takes.
constexpr float PLAYER_TINT = 0.3f;

// A null material is skipped, so SetTheme can run through its whole list when some material slots
// are unfilled.
void SetColor(platform::Material* material, const char* property, const platform::Color& color) {
    if (material) material->SetColor(property, color);
}

// Values no game state can reach are mended so the rest of the record still loads.
void MendRecord(UserData& data) {
    // Zero lives is a valid record and stays; -3 becomes 0.
    if (data.lives < 0) {
        platform::LogWarning("Game: the saved record had %d lives; 0 is used", data.lives);
        data.lives = 0;
    }
    // Levels count from 1, so 0 and anything below it become 1. No upper limit is applied here.
    if (data.currentLevel < 1) {
        platform::LogWarning("Game: the saved record had level %d; level 1 is used", data.currentLevel);
        data.currentLevel = 1;
    }
}

} // namespace

// ---------------------------------------------------------------- saved progress

void Game::LoadSave() {
    Game* g = Hub("LoadSave");
    if (!g) return;
    CallLog::Record("Game.LoadSave");
    // The record is read into a local and moved to the hub only once parsed and mended. With no
    // store or no saved key, its defaults go through the same steps below.
    UserData record;
    platform::KeyValueStore* kv = g->m_store;
    if (!kv) platform::LogError("Game: no key-value store; progress starts fresh and is not kept");
    if (kv && kv->HasKey(USER_DATA_PREFS_KEY)) {
        const std::string text = kv->GetString(USER_DATA_PREFS_KEY);
        std::string problems;
        switch (platform::FromJsonText(text, record, &problems)) {
        case platform::JsonLoadResult::Loaded:
            break;
        case platform::JsonLoadResult::LoadedWithProblems:
            platform::LogWarning("Game: some saved members kept their defaults: %s", problems.c_str());
            break;
        case platform::JsonLoadResult::NotJson:
        case platform::JsonLoadResult::NotObject:
            // Keep the unreadable text rather than lose it to the fresh record's first save.
            platform::LogError(
                "Game: the saved record cannot be read (%s); it is kept under \"%s\" and a fresh "
                "record is used",
                problems.c_str(), UNREADABLE_USER_DATA_KEY);
            // The copy needs a key of its own, because the next WriteSave replaces the text under
            // USER_DATA_PREFS_KEY.
            kv->SetString(UNREADABLE_USER_DATA_KEY, text);
            // Drops whatever the failed read may have left in the record.
            record = UserData{};
            break;
        }
        MendRecord(record);
    }
    g->m_userData = std::move(record);
    UserData& data = g->m_userData;

    // An empty time is filled with one FIRST_GIFT_AGE_HOURS in the past; the hours are turned into
    // seconds, so 2 hours would take off 7200.
    if (data.lastTimeGiftWasRecieved.empty())
        data.lastTimeGiftWasRecieved = UserData::FormatGiftTime(Now() - FIRST_GIFT_AGE_HOURS * 3600);

    const std::size_t shapeCount = g->m_shapes.size();
    // Holds when the saved flags don't match the number of shapes in this build. Flags are kept by
    // position: {1,0,1} becomes {1,0,1,0,0} for five shapes and {1,0} for two, so reordering the
    // shapes would move unlocks to other shapes.
    if (data.shapesLockData.size() != shapeCount) {
        data.shapesLockData.resize(shapeCount, false);
        // The first shape is forced open, so a fresh record has one shape unlocked.
        if (shapeCount > 0) data.shapesLockData[0] = true;
        SaveGame();
    }
    for (std::size_t i = 0; i < shapeCount; ++i) {
        Shape& shape = g->m_shapes[i];
        // Both lists have the same length by now, so i is valid in each. The saved flags are the
        // source; the shape's own flag is a copy of them.
        shape.unlocked = data.shapesLockData[i];
        // The index goes in before Spawn, whose error message names the shape by it.
        shape.SetIndex(static_cast<int>(i));
        shape.Spawn();
    }
}

void Game::SaveGame() {
    Game* g = Hub("SaveGame");
    if (!g) return;
    // WriteSave uses the store unchecked and relies on this test.
    if (!g->m_store) {
        platform::LogError("Game: no key-value store; progress is not saved");
        return;
    }
    // A save asked for while the player is on the move (a life coin) waits for the run to stop: writing a
    // file in the middle of a frame of play would stall it. The run stops within seconds, and going to the
    // background writes at once.
    if (g->InPlay()) {
        // Several requests during one run fold into this one flag. Nothing is lost, since the
        // later write takes the whole record as it stands then.
        g->m_savePending = true;
        return;
    }
    g->WriteSave();
}

void Game::WriteSave() {
    // Any write settles a waiting request too, because the whole record goes out each time.
    m_savePending = false;
    m_store->SetString(USER_DATA_PREFS_KEY, platform::ToJsonText(m_userData));
    m_store->Save();
}

bool Game::InPlay() const {
    // The order matters: the controller is tested for null before its state is read, and a showing
    // intro doesn't count as play even though the controller is active.
    if (!m_controller || !m_controller->active() || m_controller->intro.isShowingIntro) return false;
    const Player* runner = m_controller->settings.player;
    return runner && !runner->dead() && !runner->dropped();
}

void Game::FlushPendingSave() {
    // InPlay is not asked here, so a waiting save is written even in the middle of a run. Without
    // a waiting save this does nothing.
    if (m_savePending && m_store) WriteSave();
}

// ---------------------------------------------------------------- shapes

void Game::SetCurrentShape(Shape& shape) {
    Game* g = Hub("SetCurrentShape");
    if (!g) return;
    Controller* controller = g->m_controller;
    Player* next = shape.spawnedPlayer();
    // Picking the player already in use ends here, with no event and no save.
    if (controller && controller->settings.player == next) return;
    CallLog::Record("Game.SetCurrentShape(%d)", shape.index());
    // The old player is hidden before the controller's pointer moves on; afterwards it could no
    // longer be reached from here.
    if (controller && controller->settings.player) controller->settings.player->node().SetActive(false);
    if (next)
        next->node().SetActive(true);
    else
        platform::LogError("Game: shape %d has no player", shape.index());
    if (controller)
        controller->settings.player = next;
    else
        platform::LogWarning("Game: no run controller yet to take the player of shape %d", shape.index());
    // The choice goes into the record even when there is no controller to take the player yet.
    g->m_userData.currentShape = shape.index();
    if (g->m_analytics) g->m_analytics->LogEvent("shape_selected_event", "selected_shape", shape.index());
    SaveGame();
}

Shape* Game::UnlockShape(Shape& shape) {
    Game* g = Hub("UnlockShape");
    if (!g) return nullptr;
    // The spawned copy gives the price; the template stands in while the shape has no copy.
    const Player* owned = shape.spawnedPlayer() ? shape.spawnedPlayer() : shape.playerTemplate();
    if (!owned) {
        platform::LogError("Game: shape %d has no player, so no price; it stays locked", shape.index());
        return nullptr;
    }
    const int cost = owned->cost;
    // Coins equal to the price are enough: 100 coins at a price of 100 leave 0. Every refusal
    // comes before the first change, so a refused unlock alters nothing.
    if (coins() < cost) return nullptr;
    shape.unlocked = true;
    if (g->m_uiManager && g->m_uiManager->shapeSelector)
        g->m_uiManager->shapeSelector->UpdateCell(shape.index());
    std::vector<bool>& locks = g->m_userData.shapesLockData;
    // LoadSave rebuilds the shape's flag from this list, so an unlock that changed only the shape
    // would be gone at the next start.
    if (shape.index() >= 0 && shape.index() < static_cast<int>(locks.size())) locks[shape.index()] = true;
    SetCoins(coins() - cost);
    // Saving after both changes puts the unlock and the payment into the same record.
    SaveGame();
    return &shape;
}

Shape* Game::UnlockShape(int index) {
    std::vector<Shape>& list = shapes();
    // With five shapes, 0 to 4 pass; -1 and 5 are refused.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        platform::LogError("Game: there is no shape %d to unlock", index);
        return nullptr;
    }
    return UnlockShape(list[index]);
}

Shape* Game::UnlockRandomShape() {
    Game* g = Hub("UnlockRandomShape");
    if (!g) return nullptr;
    // Counted first, then the pick walks to it: no list is built.
    int locked = 0;
    for (const Shape& s : g->m_shapes)
        locked += s.unlocked ? 0 : 1;
    if (locked == 0) return nullptr;
    // The upper bound is exclusive, so the pick runs from 0 to locked - 1.
    int pick = g->engine().random().Range(0, locked);
    for (Shape& s : g->m_shapes) {
        if (s.unlocked) continue;
        // The pick is compared first and lowered after, and only locked shapes count it down. With
        // shapes 1, 3 and 4 locked and a pick of 1, shape 1 lowers it to 0 and shape 3 is taken.
        if (pick-- == 0) {
            UnlockShape(s);
            if (g->m_analytics)
                g->m_analytics->LogEvent("shape_uncloked_event", "random_shape_unlocked", s.index());
            return &s;
        }
    }
    return nullptr;
}

bool Game::HasLockedCharacters() {
    // Stops at the first locked shape; an empty list answers false.
    for (const Shape& s : shapes())
        if (!s.unlocked) return true;
    return false;
}

// ---------------------------------------------------------------- themes

void Game::SetTheme(const Theme& theme) {
    Game* g = Hub("SetTheme");
    if (!g) return;
    CallLog::Record("Game.SetTheme(%s)", theme.name.c_str());
    // The current theme may be passed in to be applied again; the copy onto itself is then
    // skipped.
    if (&theme != &g->currentTheme) g->currentTheme = theme;
    const Theme& t = g->currentTheme;

    SetColor(g->pillarMat, "_Color", t.pillar);
    // The camera colour is also the second colour of the path, the spill and the obstacle
    // gradient, and the background set further down, so these change together.
    SetColor(g->pillarMat, "_Color2", t.camera);
    SetColor(g->pathMat, "_Color", t.path);
    SetColor(g->pathMat, "_Color2", t.camera);
    if (t.paintColors.empty()) {
        platform::LogError("Game: theme '%s' has no paint pairs; spill and paint keep their colours",
                           t.name.c_str());
    } else {
        const int count = static_cast<int>(t.paintColors.size());
        // One draw picks the whole pair, so spill and paint match. Applying the same theme again
        // can give another pair.
        const Theme::SpillColor& pair = t.paintColors[g->engine().random().Range(0, count)];
        SetColor(g->spillMat, "_Color", pair.spill);
        SetColor(g->spillMat, "_Color2", t.camera);
        // This must come before the player's tint at the end, which reads the colour back from
        // this material. A paint channel of 0 gives the player 1 - 0.3 = 0.7.
        SetColor(g->paintMat, "_Color", pair.top);
    }
    SetColor(g->fogMat, "_Color", t.fog);
    SetColor(g->obstacleGradient, "_Color", t.obstacle0);
    SetColor(g->obstacleGradient, "_Color2", t.camera);
    SetColor(g->obstacleMat0, "_Color", t.obstacle0);
    SetColor(g->obstacleMat1, "_Color", t.obstacle1);
    // The arrows' transparency belongs to their material, not to the theme.
    if (g->arrowMat) g->arrowMat->SetColor("_Color", t.arrow.WithAlpha(g->arrowMat->color().a));
    SetColor(g->uiMainColor, "_Color", t.uiMainColor);
    if (g->pathMat) g->pathMat->SetFloat("_OffsetX", t.offsetX);
    SetColor(g->coinMat, "_Color", t.coin);
    // The hub's own camera comes first; the global main camera is the fallback.
    platform::Camera* camera = g->mainCamera ? g->mainCamera : platform::Camera::main;
    if (camera) camera->backgroundColor = t.camera;
    // The shape takes a light tint of the paint it lays: pale enough to stand off the path as white does.
    if (g->playerMat && g->paintMat)
        g->playerMat->SetColor(
            "_Color", platform::Color::Lerp(platform::Color::WHITE, g->paintMat->color(), PLAYER_TINT));
}
