// Building the hub node, its services, the screens, the player shape templates and the themes.
#include "scene/HubSetup.h"

#include "actors/ContactShadow.h"
#include "actors/Player.h"
#include "actors/ProceduralGround.h"
#include "ads/AdHTTPService.h"
#include "ads/AdsService.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/services/StoreGameServices.h"
#include "platform/storage/KeyValueStore.h"
#include "run/TrajectoryRecorder.h"
#include "scene/HubLink.h"
#include "scene/ShapeCatalog.h"
#include "scene/ThemeCatalog.h"
#include "services/AchievementManager.h"
#include "services/AppsFlyerConfig.h"
#include "services/GameAnalytics.h"
#include "services/Local.h"
#include "services/ScreenshotTaker.h"
#include "services/SoundManager.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameDialog.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/ShapeSelector.h"
#include "ui/TutorialScreen.h"
#include "ui/UIManager.h"

namespace scene {
namespace {

// The game-services account's identifiers; the local services list the achievements in this order.
constexpr const char* LEVEL_LEADERBOARD_ID = "quillfen.leaderboard.level";
constexpr const char* ENDLESS_LEADERBOARD_ID = "quillfen.leaderboard.endless";
constexpr int LEVEL_ACHIEVEMENT_LEVELS[] = {5, 10, 20, 30, 50};
constexpr int ATTEMPT_ACHIEVEMENT_COUNTS[] = {10, 50, 100, 500};

void SetUpAchievements(AchievementManager& manager) {
    manager.levelLeaderboardId = LEVEL_LEADERBOARD_ID;
    manager.endlessLeaderboardID = ENDLESS_LEADERBOARD_ID;
    for (int level : LEVEL_ACHIEVEMENT_LEVELS)
        manager.levelAchievements.push_back(
            {"quillfen.achievement.level_" + std::to_string(level), level, false});
    for (int count : ATTEMPT_ACHIEVEMENT_COUNTS)
        manager.attemptsAchievements.push_back(
            {"quillfen.achievement.attempts_" + std::to_string(count), count, false});
}

constexpr const char* FACEBOOK_PAGE = "https://www.facebook.com/quillfen";
constexpr const char* TWITTER_PAGE = "https://twitter.com/quillfen";
constexpr const char* STORE_URL = "market://details?id=com.quillfen.game";
constexpr const char* SHARE_TEXT = "I scored {0} on #Quillfen! Can you beat it?";
// The arrows are see-through; the theme never changes how much.
constexpr float ARROW_ALPHA = 0.6f;
// A warm white, half see-through: a bright ring round the coin on every theme's path.
constexpr platform::Color COIN_GLOW{1.0f, 0.98f, 0.9f, 0.55f};
// Dark and faint: a contact shadow grounds what stands on the path without hiding the path's colour.
constexpr platform::Color CONTACT_SHADOW{0.02f, 0.02f, 0.05f, 0.5f};

// One player template: body and box collider on the root, the mesh under a container the jump squashes.
// Every shape shares one collider, so the turn window and the hits are the same whatever it looks like. The
// root rests its collider's half-height above the path; the container sits on the path's top, so the mesh
// stands on it and squashes against it.
Player* BuildPlayerTemplate(platform::Scene& scene, platform::Node* parent, const ShapeSpec& spec,
                            platform::Material* material, platform::Material* shadowMaterial, int layer) {
    platform::Node* root = scene.CreateNode("Player_" + spec.name, parent);
    root->SetLayer(layer);
    root->SetTag("Player");
    auto* body = root->AddComponent<platform::Rigidbody>();
    body->SetKinematic(true);
    root->AddComponent<platform::BoxCollider>(ShapeCatalog::COLLIDER_SIZE);
    platform::Node* container = scene.CreateNode("MeshContainer", root);
    container->SetLocalPosition(glm::vec3(0.0f, -0.5f * ShapeCatalog::COLLIDER_SIZE.y, 0.0f));
    platform::Node* mesh = scene.CreateNode("Mesh", container);
    mesh->SetLocalPosition(glm::vec3(0.0f, 0.5f * spec.size.y, 0.0f));
    mesh->SetLocalScale(spec.size);
    mesh->AddComponent<platform::MeshRenderer>(spec.mesh, material);
    platform::Node* shadow = scene.CreateNode("ContactShadow", root);
    auto* contact = shadow->AddComponent<ContactShadow>();
    contact->renderer =
        shadow->AddComponent<platform::MeshRenderer>(platform::MeshKind::Quad, shadowMaterial);
    contact->size = glm::vec3(spec.size.x * 2.4f, 1.0f, spec.size.z * 2.4f);
    contact->restHeight = 0.5f * ShapeCatalog::COLLIDER_SIZE.y;
    auto* player = root->AddComponent<Player>();
    player->cost = spec.cost;
    player->icon = spec.icon;
    player->mesh = mesh;
    player->meshContainer = container;
    return player;
}

void BuildShapes(platform::Scene& scene, Game& game, GameMaterials& materials, const std::string& assetsDir,
                 HubSetup& out) {
    // Templates stay inactive: only their copies take part in the run.
    out.shapeTemplates = scene.CreateNode("ShapeTemplates");
    out.shapeTemplates->SetActive(false);
    const int layer = platform::Layers::Define("Player");
    for (const ShapeSpec& spec : ShapeCatalog::Load(assetsDir + "/shapes.json"))
        game.AddShape(Shape(BuildPlayerTemplate(scene, out.shapeTemplates, spec, materials.playerMat.get(),
                                                materials.contactShadowMat.get(), layer)));
}

void AssignMaterials(Game& game, GameMaterials& m) {
    game.spillMat = m.spillMat.get();
    game.obstacleMat0 = m.obstacleMat0.get();
    game.obstacleMat1 = m.obstacleMat1.get();
    game.pillarMat = m.pillarMat.get();
    game.pathMat = m.pathMat.get();
    game.paintMat = m.paintMat.get();
    game.fogMat = m.fogMat.get();
    game.obstacleGradient = m.obstacleGradient.get();
    game.coinMat = m.coinMat.get();
    game.arrowMat = m.arrowMat.get();
    game.uiMainColor = m.uiMainColor.get();
    game.playerMat = m.playerMat.get();
    m.arrowMat->SetColor("_Color", m.arrowMat->color().WithAlpha(ARROW_ALPHA));
    m.coinGlowMat->SetColor("_Color", COIN_GLOW);
    m.contactShadowMat->SetColor("_Color", CONTACT_SHADOW);
    m.contactShadowMat->SetFloat("_Soft", 1.0f);
}

} // namespace

std::vector<std::string> AchievementIds() {
    AchievementManager manager;
    SetUpAchievements(manager);
    // The level achievements lead, so the position match at sign-in finds them.
    std::vector<std::string> ids;
    for (const auto& a : manager.levelAchievements)
        ids.push_back(a.id);
    for (const auto& a : manager.attemptsAchievements)
        ids.push_back(a.id);
    ids.emplace_back(AchievementManager::CHALLENGE_UNLOCK_ACHIEVEMENT_ID);
    return ids;
}

HubSetup BuildHub(platform::Engine& engine, GameMaterials& materials, platform::KeyValueStore& store,
                  const std::string& assetsDir, const platform::PlatformServices& services,
                  platform::Camera* camera) {
    platform::Scene& scene = engine.scene();
    HubSetup out;

    if (!camera) {
        camera = scene.CreateNode("Main Camera")->AddComponent<platform::Camera>();
        platform::Camera::main = camera;
    }
    out.camera = camera;

    out.hub = scene.CreateNode("Game");
    out.game = out.hub->AddComponent<Game>();
    out.local = out.hub->AddComponent<Local>();
    out.local->jsonPath = assetsDir + "/localization.json";
    out.sound = out.hub->AddComponent<SoundManager>();
    // The players sit where the listener is; the composer hands the sound its clips and audio system.
    out.sound->listener = camera->nodePtr();
    out.analytics = out.hub->AddComponent<GameAnalytics>();
    out.achievements = out.hub->AddComponent<AchievementManager>();
    out.achievements->gameServices = services.gameServices;
    out.achievements->challengeUnlocked = [] { return Game::userData().challengeUnlocked; };
    out.achievements->keepChallengeUnlock = [] {
        Game::userData().challengeUnlocked = true;
        Game::SaveGame();
    };
    SetUpAchievements(*out.achievements);
    out.attribution = out.hub->AddComponent<AppsFlyerConfig>();
    out.attribution->sdk = services.attribution;
    // On a node of its own: a capture deactivates its object when done, which must not be the hub.
    out.screenshots = scene.CreateNode("Screenshot Taker", out.hub)->AddComponent<ScreenshotTaker>();
    out.ads = out.hub->AddComponent<AdsService>();
    out.ads->reachability = services.reachability;
    // The run's banner goes up once the hub has set the run up and saved it.
    out.game->runUnderwayEvent().AddListener(out.ads, &AdsService::OnRunUnderway);
    platform::Node* review = scene.CreateNode("AdHTTPService", out.hub);
    review->SetActive(false);
    out.reviewSettings = review->AddComponent<AdHTTPService>();
    out.reviewSettings->store = &store;
    out.reviewSettings->reachability = services.reachability;
    out.reviewSettings->browser = services.browser;
    out.ground = scene.CreateNode("Ground")->AddComponent<ProceduralGround>();
    out.trajectory = scene.CreateNode("Trajectory")->AddComponent<TrajectoryRecorder>();
    // The views of the local game services are the panels; other services show views of their own.
    GameServicesPanels::Setup views;
    views.services = dynamic_cast<platform::StoreGameServices*>(services.gameServices);
    views.endlessLeaderboardId = out.achievements->endlessLeaderboardID;
    views.levelLeaderboardId = out.achievements->levelLeaderboardId;
    out.screens = BuildScreens(scene, out, *out.local, views);
    // The start menu's and the game-over screen's buttons open the services' own views.
    if (platform::GameServices* gameServices = services.gameServices) {
        out.ui->showAchievementsView = [gameServices] { gameServices->ShowAchievementsUI(); };
        out.ui->showLeaderboardView = [gameServices] { gameServices->ShowLeaderboardUI(); };
    }

    Game& game = *out.game;
    game.faceBookPage = FACEBOOK_PAGE;
    game.twitterPage = TWITTER_PAGE;
    game.storeURL = STORE_URL;
    game.shareText = SHARE_TEXT;
    game.mainCamera = camera;
    game.SetStore(&store);
    // Without a dialog of the host's, the game draws the platform's dialog itself.
    platform::PlatformServices withDialog = services;
    if (!withDialog.dialog) withDialog.dialog = out.screens.dialog;
    game.SetPlatform(withDialog);
    AssignMaterials(game, materials);

    ThemeCatalogData themes = ThemeCatalog::Load(assetsDir + "/themes.json");
    game.currentTheme = themes.themes[themes.current];
    game.themes = std::move(themes.themes);

    Game::Services links;
    links.screenTaker = out.screenshots;
    links.analytics = out.analytics;
    links.achievementsManager = out.achievements;
    links.uiManager = out.ui;
    links.local = out.local;
    links.soundManager = out.sound;
    links.trajectory = out.trajectory;
    game.SetServices(links);
    game.SetSceneLink(std::make_unique<HubLink>(out.ground));

    BuildShapes(scene, game, materials, assetsDir, out);
    return out;
}

} // namespace scene
