// The run controller's start-up, the path build of each run, the demonstration path and the extension on
// turns.
#include "run/Controller.h"

#include "actors/HighscoreFlag.h"
#include "actors/ProceduralGround.h"

#include <algorithm>
#include <span>

#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "actors/Player.h"
#include "actors/ProceduralGround.h"
#include "actors/RopeBase.h"
#include "actors/Teleport.h"
#include "game/Game.h"
#include "platform/base/Saturating.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "services/SoundManager.h"

using HandyUtilities::PoolSystem::Pool;
using HandyUtilities::PoolSystem::TransformPool;

namespace {
constexpr int DEFAULT_ROPE_POOL_SIZE = 10;
constexpr int DEFAULT_SPILL_AMOUNT = 75;
constexpr float FIRST_HEADING = 45.0f;
constexpr float ARROW_LIFT = 0.001f;
constexpr float ARROW_FLIP_HEADING = 300.0f;
constexpr float PLAYER_START = 0.6f;
constexpr float TUTORIAL_TEXT_AT = 0.25f;
constexpr float TUTORIAL_TEXT_HEIGHT = 2.0f;
constexpr int MUSIC_LAYER = 1;
constexpr float MUSIC_FADE_SPEED = 5.0f;
constexpr int FALLING_PILLAR_CAPACITY = 64;

void Show(platform::Node* target, bool value) {
    if (target) target->SetActive(value);
}
} // namespace

Controller::Owned::Owned() = default;
Controller::Owned::Owned(const Owned&) {}
Controller::Owned::~Owned() = default;

Controller::Controller() {
    droppingCubes.reserve(FALLING_PILLAR_CAPACITY);
}
Controller::Controller(const Controller& other) = default;
Controller::~Controller() = default;

bool Controller::endlessMode() const {
    return Game::instance() && Game::userData().endlessMode;
}

HandyUtilities::PoolSystem::Pool<Obstacle>* Controller::obstaclePool(int index) const {
    if (index < 0 || index >= obstaclePoolCount()) return nullptr;
    return m_owned.obstaclePool[static_cast<std::size_t>(index)].get();
}

RopeBase* Controller::GetClosestRope() const {
    if (ropePool.empty()) return nullptr;
    return ropePool[static_cast<std::size_t>(
        platform::Clamp(closestRope, 0, static_cast<int>(ropePool.size()) - 1))];
}

void Controller::HideRopes() {
    for (RopeBase* seg : ropePool)
        seg->SetActive(false);
}

// ---------------------------------------------------------------- start-up

void Controller::Init() {
    if (m_initialised) {
        platform::LogWarning("Controller.Init: called again; the pools exist already and are kept");
        return;
    }
    if (ropePoolSize <= RECYCLE_FROM) {
        platform::LogError("Controller: ropePoolSize %d leaves no segment to recycle; %d is used",
                           ropePoolSize, DEFAULT_ROPE_POOL_SIZE);
        ropePoolSize = DEFAULT_ROPE_POOL_SIZE;
    }
    if (spillAmount < 1) {
        platform::LogError("Controller: spillAmount %d is not a count; %d is used", spillAmount,
                           DEFAULT_SPILL_AMOUNT);
        spillAmount = DEFAULT_SPILL_AMOUNT;
    }
    FindGlitch();
    obstacleLayer = platform::Layers::NameToLayer("Obstacle");
    coinLayer = platform::Layers::NameToLayer("Coin");
    if (obstacleLayer < 0 || coinLayer < 0)
        platform::LogError(
            "Controller: the layers \"Obstacle\" and \"Coin\" must be defined; hits are not seen");
    jumpCurveLastKey = jumpScaleCurve.EndTime();
    ScaleToView(overlayPlane);
    CreateArrows();
    CreatePaintPools();
    defSpeed = speed;
    InitFlag();
    InitPools();
    targetFrameRate = TARGET_FRAME_RATE;
    if (ropeContainer && camTransform)
        camOffset = ropeContainer->position() - camTransform->position();
    else
        platform::LogError("Controller: no path container or camera; the camera does not follow");
    m_initialised = true;
    Restart(0);
    SetCam();
    if (SoundManager* sound = Game::sound()) sound->PlaySlide();
}

void Controller::FindGlitch() {
    glitch = camTransform ? camTransform->FindDeep("Glitch") : nullptr;
    if (!glitch) glitch = node().scene().Find("Glitch");
    if (glitch)
        glitch->SetActive(false);
    else
        platform::Log("Controller: the scene has no glitch effect; resurrections show none");
}

void Controller::ScaleToView(platform::Node* target) {
    if (!target) return;
    const platform::Camera* camera = platform::Camera::main;
    if (!camera) {
        platform::LogWarning("Controller: no main camera to size '%s' to", target->name().c_str());
        return;
    }
    const glm::vec2 view = camera->ViewSize();
    target->SetLocalScale(glm::vec3(view.x, view.y, 0.0f));
}

void Controller::SetCam() {
    const platform::Camera* camera = platform::Camera::main;
    if (!camera || !camera->nodePtr()) return;
    ScaleToView(camera->node().GetChild(0));
}

void Controller::CreateArrows() {
    arrows.clear();
    if (!templates.arrow) {
        platform::LogError("Controller: no arrow template; corners get no direction arrows");
        return;
    }
    arrows.reserve(static_cast<std::size_t>(ropePoolSize));
    platform::Scene& scene = node().scene();
    for (int i = 0; i < ropePoolSize; ++i) {
        platform::Node* arrow = scene.Instantiate(*templates.arrow, ropeContainer);
        arrow->SetActive(false);
        arrows.push_back(arrow);
    }
    templates.arrow->SetActive(false);
}

void Controller::CreatePaintPools() {
    if (templates.paint)
        m_owned.paintTransformPool = std::make_unique<TransformPool>(*templates.paint, PAINT_POOL_SIZE);
    else
        platform::LogError("Controller: no paint strip template; the path is not painted");
    if (!templates.pillars.empty())
        m_owned.pillarPool = std::make_unique<TransformPool>(
            std::span<platform::Node* const>(templates.pillars.data(), templates.pillars.size()),
            PILLAR_POOL_SIZE);
    else
        platform::LogError("Controller: no pillar templates; segments stand without pillars");
    if (templates.pillarSpike)
        m_owned.pillarSpikePool = std::make_unique<TransformPool>(*templates.pillarSpike, SPIKE_POOL_SIZE);
    else
        platform::LogError("Controller: no spike pillar template; side blades are left out");

    spillTransformPool.clear();
    spills.clear();
    spills.reserve(static_cast<std::size_t>(spillAmount) + 1);
    if (!templates.spill || templates.spill->childCount() < 2) {
        platform::LogError("Controller: the spill marker template needs a drip and a drop child; no spills");
        return;
    }
    spillTransformPool.reserve(static_cast<std::size_t>(spillAmount));
    platform::Scene& scene = node().scene();
    platform::Node* parent = scene.CreateNode(templates.spill->name() + "_pool");
    for (int i = 0; i < spillAmount; ++i) {
        platform::Node* marker = scene.Instantiate(*templates.spill, parent);
        marker->SetActive(true);
        spillTransformPool.push_back({marker, marker->GetChild(0), marker->GetChild(1)});
    }
}

void Controller::InitFlag() {
    // The flag is never placed in this game: it starts parked.
    if (flag) flag->Init();
    HideFlag();
}

void Controller::HideFlag() {
    if (flag) flag->Hide();
}

void Controller::InitPools() {
    if (templates.coin) {
        m_owned.coinPool = std::make_unique<Pool<Coin>>(*templates.coin, ropePoolSize);
        m_owned.coinPool->Reset();
    } else {
        platform::LogError("Controller: no coin template; no life pickups");
    }
    if (templates.teleport) {
        m_owned.teleportPool = std::make_unique<Pool<Teleport>>(*templates.teleport, TELEPORT_POOL_SIZE);
        m_owned.teleportPool->Reset();
    } else {
        platform::LogError("Controller: no teleport gate template; levels end without a gate");
    }
    m_owned.obstaclePool.clear();
    for (Obstacle* tpl : templates.obstacles) {
        if (!tpl) {
            platform::LogError("Controller: obstacle template %zu is missing; its index places nothing",
                               m_owned.obstaclePool.size());
            m_owned.obstaclePool.push_back(nullptr);
            continue;
        }
        m_owned.obstaclePool.push_back(std::make_unique<Pool<Obstacle>>(*tpl, OBSTACLE_POOL_SIZE));
        m_owned.obstaclePool.back()->Reset();
    }
    if (m_owned.obstaclePool.size() < 6)
        platform::LogWarning("Controller: %zu obstacle templates; the generator expects six (3 to 5 moving)",
                             m_owned.obstaclePool.size());

    ropePool.clear();
    if (!templates.rope) {
        platform::LogError("Controller: no segment template; there is no path");
    } else {
        ropePool.reserve(static_cast<std::size_t>(ropePoolSize));
        platform::Scene& scene = node().scene();
        for (int i = 0; i < ropePoolSize; ++i) {
            platform::Node* copy = scene.Instantiate(templates.rope->node(), ropeContainer);
            auto* seg = copy->GetComponent<RopeBase>();
            seg->Init();
            ropePool.push_back(seg);
        }
    }
    currentLevel = Level();
    currentLevel.paths.assign(Level::CHUNK_CAPACITY, PathChunk{});
    m_generatedCount = 0;
}

// ---------------------------------------------------------------- a run's path

void Controller::Restart(int score) {
    if (!m_initialised) {
        platform::LogError("Controller.Restart: Init has not run; there is no path to lay");
        return;
    }
    ResetKillSplash();
    if (isShowingIntro || isShowingTutorial) {
        LayDemonstrationPath(score);
        return;
    }
    const int level =
        endlessMode() ? ropePoolSize - 1 : (Game::instance() ? Game::userData().currentLevel : 1);
    BuildLevel(level);
}

void Controller::BuildLevel(int level) {
    if (!m_initialised || ropePool.empty()) {
        platform::LogError("Controller.BuildLevel: no segments; nothing is built");
        return;
    }
    if (level < 1) {
        platform::LogError("Controller.BuildLevel: %d is not a level number; level 1 is built", level);
        level = 1;
    }
    const bool endless = endlessMode();
    if (level >= 3) PickTheme();
    firstLife = engine().random().Range(LIFE_SPACING_MIN, LIFE_SPACING_MAX);
    if (level != levelIndex || endless) {
        levelIndex = level;
        GenerateLevel(level);
    }
    ResetRunState();
    LayFirstSegment();
    HideEverything();
    Game::previousScore = Game::score();
    Game::SetScore(endless ? 0 : level);
    pathIndex = 0;
    LaySegments(level);
    PlacePlayerAndCamera();
    PrepareGround();
    isJumping = false;
    m_active = true;
    damp = 0.0f;
    const float back = PLAYER_START * ropePool[0]->length() - PlayerMeshSize().x;
    StartPaint(back, back, 2.0f * PlayerMeshSize().x, 10.0f);
    droppingCubes.clear();
    Show(howToPlayText, false);
    Show(hintText, false);
    Show(title, false);

    UserData* data = Game::instance() ? &Game::userData() : nullptr;
    const int saved = data ? data->currentLevel : 0;
    platform::Log("BuildLevel Level Count : %d", level);
    platform::Log("BuildLevel Current Level Count : %d", saved);
    if (data) {
        if (data->currentLevel < level) Game::IncrementLevel();
        if (!endless) data->currentLevel = level;
    }
    m_owned.onLevelTextChanged.RaiseEvent();
    if (data) Game::SaveGame();
    if (SoundManager* sound = Game::sound()) sound->FadeLayerIn(MUSIC_LAYER, MUSIC_FADE_SPEED);
    m_owned.onPrepare.RaiseEvent();
    ShowPlayerTrail(true);
    // Nothing to collect: the run allocates nothing.
    if (player) startPos = PlayerNode().position();
}

void Controller::PickTheme() {
    Game* game = Game::instance();
    if (!game || game->themes.empty()) {
        platform::LogWarning("Controller: no colour themes to draw from; the colours stay");
        return;
    }
    const auto same = [](const Theme& a, const Theme& b) {
        return a.name == b.name && a.path == b.path && a.pillar == b.pillar && a.camera == b.camera;
    };
    const std::vector<Theme>& themes = game->themes;
    const bool anyOther = std::any_of(themes.begin(), themes.end(),
                                      [&](const Theme& t) { return !same(t, game->currentTheme); });
    if (!anyOther) {
        platform::LogWarning("Controller: every theme equals the current one; the colours stay");
        return;
    }
    int index = 0;
    do {
        index = engine().random().Range(0, static_cast<int>(themes.size()));
    } while (same(themes[static_cast<std::size_t>(index)], game->currentTheme));
    Game::SetTheme(themes[static_cast<std::size_t>(index)]);
}

void Controller::ResetRunState() {
    fadingOut = false;
    closestRope = 0;
    camIsShaking = false;
    ResetPaint();
    if (player) PlayerNode().SetLocalScale(glm::vec3(1.0f));
    ShowPlayerTrail(false);
    speed = defSpeed;
    doubleJumped = false;
    if (player)
        player->Prepare();
    else
        platform::LogError("Controller: no player; the run has nobody to move");
    m_active = false;
}

void Controller::LayFirstSegment() {
    RopeBase& first = *ropePool[0];
    first.SetLength(isShowingIntro ? INTRO_FIRST_LENGTH : firstPathLenght);
    first.node().SetLocalEulerAngles(glm::vec3(0.0f, FIRST_HEADING, 0.0f));
    first.node().SetLocalPosition(glm::vec3(0.0f));
    first.HideObstacles();
    first.HideCubes();
    // The first segment is never connected, so its coin list is emptied here rather than left stale.
    first.HideCoins();
    first.score = 0;
    first.MakeMeshLong(true);
}

void Controller::HideEverything() {
    DeactivateCoins();
    for (RopeBase* seg : ropePool) {
        seg->HideTeleport();
        seg->SetActive(false);
    }
    for (platform::Node* arrow : arrows)
        arrow->SetActive(false);
    ropePool[0]->SetActive(true);
}

void Controller::DeactivateCoins() {
    if (!coinPool()) return;
    for (auto* coin : coinPool()->objects())
        coin->SetActive(false);
}

void Controller::LaySegments(int level) {
    const bool endless = endlessMode();
    const int count = static_cast<int>(ropePool.size());
    for (int i = 0; i <= level && i < count; ++i) {
        RopeBase& seg = *ropePool[static_cast<std::size_t>(i)];
        seg.SetPaintedRopeScale(0.0f, false);
        seg.SetActive(true);
        seg.score = pathIndex;
        seg.HideTeleport();
        const PathChunk chunk = ChunkAt(pathIndex);
        if (i >= 1) {
            seg.SetLength(chunk.length);
            const float bladePos = SpawnObstacle(seg, chunk, chunk.sideBlade);
            PlacePillarsFor(seg, chunk.sideBlade, bladePos);
        }
        if (i < level && i < count - 1) seg.Connect(*ropePool[static_cast<std::size_t>(i) + 1]);
        if (i == level && !endless) PlaceEndGate(seg);
        pathIndex += 1;
        PlaceLife(seg);
        seg.SetTapped(false);
        if (i < level && !seg.pathSwitch && i < static_cast<int>(arrows.size()))
            PlaceArrow(*arrows[static_cast<std::size_t>(i)], seg, true);
    }
}

void Controller::PlacePillarsFor(RopeBase& seg, bool sideBlade, float bladePos) {
    TransformPool* pool = sideBlade ? pillarSpikePool() : pillarPool();
    if (!pool) return;
    seg.PlacePillars(*pool, sideBlade, bladePos);
}

void Controller::PlaceEndGate(RopeBase& seg) {
    seg.HideCubes();
    Teleport* gate = teleportPool() ? teleportPool()->Pick() : nullptr;
    if (gate)
        seg.PlaceTeleportIn(*gate);
    else
        platform::LogError("Controller: no teleport gate for the level's end");
    seg.MakeMeshLong(false);
}

void Controller::PlaceArrow(platform::Node& arrow, RopeBase& seg, bool activate) {
    const glm::vec3 end = seg.outPoint() ? seg.outPoint()->position() : seg.node().position();
    arrow.SetPosition(end + glm::vec3(0.0f, ARROW_LIFT, 0.0f));
    arrow.SetRotation(seg.node().rotation());
    if (activate) arrow.SetActive(true);
    // Points toward the coming turn, which alternates side with the heading.
    arrow.SetLocalScale(glm::vec3(1.0f, 1.0f, seg.heading() > ARROW_FLIP_HEADING ? 1.0f : -1.0f));
}

void Controller::PlacePlayerAndCamera() {
    if (!player) return;
    RopeBase& first = *ropePool[0];
    platform::Node& p = PlayerNode();
    if (first.inPoint()) p.SetPosition(first.inPoint()->position());
    p.SetParent(&first.node(), true);
    p.SetLocalPosition(glm::vec3(PLAYER_START * first.length(), player->meshSize().y, p.localPosition().z));
    p.SetLocalRotation(platform::QUATERNION_IDENTITY);
    if (camTransform) camTransform->SetPosition(p.position() - (isShowingIntro ? introCamOffset : camOffset));
}

void Controller::StartPaint(float spillFrom, float stripX, float spillWidth, float spillLength) {
    spills.clear();
    lastSpillXpos = spillFrom;
    AddNewPaint(*ropePool[0], stripX);
    AddSpill(*ropePool[0], spillWidth, 0.0f, spillLength);
}

// ---------------------------------------------------------------- the demonstration path

void Controller::LayDemonstrationPath(int score) {
    if (ropePool.empty()) {
        platform::LogError("Controller: no segments; the demonstration path is not laid");
        return;
    }
    camIsShaking = false;
    ResetPaint();
    ShowPlayerTrail(false);
    nextTeleportIn = teleportSpawnRate.Get(engine().random());
    speed = defSpeed;
    doubleJumped = false;
    ropesSpawnedSinceLastTeleport = 0;
    HideFlag();
    Game::SetScore(score);
    if (player) player->Prepare();
    closestRope = 0;
    m_active = false;

    LayFirstSegment();
    ropePool[0]->SetActive(true);
    teleportInPlaced = false;
    DeactivateCoins();
    for (RopeBase* seg : ropePool) {
        seg->HideTeleport();
        seg->SetActive(true);
    }
    ropePool[0]->MakeMeshLong(true);

    std::size_t nextArrow = 0;
    platform::Random& random = engine().random();
    const std::size_t count = ropePool.size();
    for (std::size_t i = 0; i < count; ++i) {
        RopeBase& seg = *ropePool[i];
        seg.SetActive(true);
        float length = static_cast<float>(random.Range(5, 25));
        if (isShowingTutorial && (i == 2 || i == 4)) length = 25.0f;
        if (seg.score > 6 && random.Value01() < 0.4f) length = random.Range(3.0f, 5.0f);
        if (i >= 1) seg.SetLength(length);
        seg.SetPaintedRopeScale(0.0f, false);
        if (!PlaceTeleportIn(seg)) PlaceTeleportOut(seg);
        seg.score = score + static_cast<int>(i);
        if (i + 1 < count) seg.Connect(*ropePool[i + 1]);
        if (pillarPool()) seg.PlacePillars(*pillarPool(), false, 0.6f);
        ropesSpawnedSinceLastTeleport += 1;
        if (nextArrow < arrows.size() && !seg.pathSwitch) PlaceArrow(*arrows[nextArrow++], seg, false);
    }

    PlacePlayerAndCamera();
    PrepareGround();
    m_active = true;
    isJumping = false;
    const float playerX = player ? PlayerNode().localPosition().x : 0.0f;
    StartPaint(PLAYER_START * ropePool[0]->length(), playerX, 0.0f, 0.0f);

    droppingCubes.clear();
    Show(howToPlayText, false);
    Show(hintText, false);
    if (isShowingTutorial) PlaceTutorialText();
    if (!isShowingIntro) {
        Show(title, false);
        if (!isShowingTutorial)
            if (SoundManager* sound = Game::sound()) sound->FadeLayerIn(MUSIC_LAYER, MUSIC_FADE_SPEED);
    }
    ShowPlayerTrail(true);
    if (SoundManager* sound = Game::sound()) sound->PauseSlide();
}

void Controller::PlaceTutorialText() {
    if (!howToPlayText) return;
    RopeBase& first = *ropePool[0];
    howToPlayText->SetActive(true);
    first.HideObstacles();
    const float z = howToPlayText->localPosition().z;
    howToPlayText->SetParent(&first.node(), false);
    howToPlayText->SetLocalPosition(glm::vec3(TUTORIAL_TEXT_AT * first.length(), TUTORIAL_TEXT_HEIGHT, z));
    howToPlayText->SetLocalRotation(platform::QUATERNION_IDENTITY);
    howToPlayText->SetParent(nullptr, true);
}

bool Controller::PlaceTeleportIn(RopeBase& seg) {
    if (teleportInPlaced || ropesSpawnedSinceLastTeleport < nextTeleportIn) return false;
    Teleport* gate = teleportPool() ? teleportPool()->Pick() : nullptr;
    if (!gate) return false;
    nextTeleportIn = teleportSpawnRate.Get(engine().random());
    ropesSpawnedSinceLastTeleport = 0;
    seg.PlaceTeleportIn(*gate);
    teleportInPlaced = true;
    return true;
}

bool Controller::PlaceTeleportOut(RopeBase& seg) {
    if (!teleportInPlaced) return false;
    platform::Random& random = engine().random();
    if (ropesSpawnedSinceLastTeleport == 1) {
        // The stretch inside the teleport is never seen.
        seg.SetActive(false);
        seg.SetLength(random.Range(10.0f, 15.0f));
        return false;
    }
    if (ropesSpawnedSinceLastTeleport != 2) return false;
    Teleport* gate = teleportPool() ? teleportPool()->Pick() : nullptr;
    if (!gate) return false;
    ropesSpawnedSinceLastTeleport = 0;
    teleportInPlaced = false;
    seg.SetLength(random.Range(10.0f, 15.0f));
    seg.PlaceTeleportOut(*gate);
    return true;
}

// ---------------------------------------------------------------- the extension on turns

void Controller::ExtendOnTurn() {
    if (closestRope < RECYCLE_FROM) {
        ++closestRope;
        return;
    }
    PathChunk chunk = ChunkAt(pathIndex);
    ++pathIndex;
    if (endlessMode()) chunk = GetChunk();
    ConnectLast(false, chunk);
    ropesSpawnedSinceLastTeleport += 1;
}

void Controller::ConnectLast(bool /*increaseScore*/, const PathChunk& chunk) {
    if (ropePool.size() < 2) return;
    const bool endless = endlessMode();
    RopeBase& seg = *ropePool.front();
    RopeBase& last = *ropePool.back();
    seg.HideObstacles();
    seg.SetLength(chunk.length);
    last.Connect(seg);
    const float bladePos = SpawnObstacle(seg, chunk, chunk.sideBlade);
    PlacePillarsFor(seg, chunk.sideBlade, chunk.sideBlade ? bladePos : 0.6f);
    seg.score = last.score + 1;
    PlaceLife(seg);
    std::rotate(ropePool.begin(), ropePool.begin() + 1, ropePool.end());
    seg.SetPaintedRopeScale(0.0f, false);
    const int end = platform::SaturatingAdd(currentLevel.index, 1);
    if (pathIndex == end && !endless) PlaceEndGate(seg);
    if (!seg.pathSwitch && (pathIndex < end || endless) && !arrows.empty()) {
        PlaceArrow(*arrows.front(), seg, true);
        std::rotate(arrows.begin(), arrows.begin() + 1, arrows.end());
    }
    // Nothing is shown beyond the level's end.
    if (pathIndex >= end + 1 && !endless) seg.SetActive(false);
}

// ---------------------------------------------------------------- other actors

void Controller::PrepareGround() {
    if (ground && player && player->cachedTransform()) ground->Prepare(player->cachedTransform());
}

void Controller::ResetKillSplash() {
    if (!killSplash || !killSplash->nodePtr()) return;
    killSplash->Stop();
    killSplash->Clear();
    killSplash->node().SetActive(false);
    killSplash->node().SetActive(true);
}

void Controller::ShowPlayerTrail(bool show) {
    if (player && player->particleTrail && player->particleTrail->nodePtr())
        player->particleTrail->node().SetActive(show);
}

platform::Node& Controller::PlayerNode() const {
    return player->cachedTransform() ? *player->cachedTransform() : player->node();
}

glm::vec3 Controller::PlayerMeshSize() const {
    return player ? player->meshSize() : glm::vec3(0.5f);
}
