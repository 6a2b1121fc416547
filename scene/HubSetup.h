// The hub part of the scene: the hub node with Game and its services, the screens, the shapes and the themes.
#pragma once

#include <string>
#include <vector>

#include "platform/services/PlatformServices.h"
#include "scene/GameMaterials.h"
#include "scene/ScreensSetup.h"

namespace platform {
class Camera;
class Engine;
class KeyValueStore;
class Node;
} // namespace platform

class AchievementManager;
class AdHTTPService;
class AdsService;
class AppsFlyerConfig;
class ContinueMenu;
class LevelCompletedScreen;
class Game;
class GameAnalytics;
class GameOverScreen;
class Local;
class PlayScreen;
class ProceduralGround;
class RateUsScreen;
class ScreenshotTaker;
class SettingsScreen;
class ShapeSelector;
class SoundManager;
class TrajectoryRecorder;
class TutorialScreen;
class UIManager;

namespace scene {

// What BuildHub made, for the composer and for tests. Everything belongs to the engine's scene.
struct HubSetup {
    platform::Node* hub = nullptr;
    Game* game = nullptr;
    Local* local = nullptr;
    SoundManager* sound = nullptr;
    GameAnalytics* analytics = nullptr;
    AchievementManager* achievements = nullptr;
    AppsFlyerConfig* attribution = nullptr;
    ScreenshotTaker* screenshots = nullptr;
    AdsService* ads = nullptr;
    // The review settings, on an inactive node: the composer gives them their addresses and web requests,
    // then activates the node, which fetches.
    AdHTTPService* reviewSettings = nullptr;
    ProceduralGround* ground = nullptr;
    TrajectoryRecorder* trajectory = nullptr;
    platform::Camera* camera = nullptr;

    // The interface canvas (UiCanvas, DUICanvas, UIManager) and what its set-up made.
    platform::Node* canvas = nullptr;
    ScreensSetup screens;
    UIManager* ui = nullptr;
    PlayScreen* playScreen = nullptr;
    TutorialScreen* tutorialScreen = nullptr;
    ContinueMenu* continueMenu = nullptr;
    LevelCompletedScreen* levelCompletedScreen = nullptr;
    GameOverScreen* gameOverScreen = nullptr;
    SettingsScreen* settings = nullptr;
    RateUsScreen* rateUsScreen = nullptr;
    ShapeSelector* shapeSelector = nullptr;

    // Inactive parent of the shapes' player templates.
    platform::Node* shapeTemplates = nullptr;
};

// Builds the hub, wired but not started (its SceneLink is a HubLink over the ground): the composer sets the
// run controller (Game::SetController) and then calls Game::Init. Themes come from <assetsDir>/themes.json
// and shapes from <assetsDir>/shapes.json; either file missing or malformed falls back to a built-in theme or
// shape, with an error log line. Localization reads its translation table from <assetsDir>/localization.json
// when it starts. `camera` is the main camera to colour; when null one is made and becomes
// platform::Camera::main. Every achievement of the game-services account, in the order the local services
// list them.
std::vector<std::string> AchievementIds();

HubSetup BuildHub(platform::Engine& engine, GameMaterials& materials, platform::KeyValueStore& store,
                  const std::string& assetsDir, const platform::PlatformServices& services = {},
                  platform::Camera* camera = nullptr);

} // namespace scene
