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
// Init falls back to this when the configured pool is too small to recycle segments.
constexpr int DEFAULT_ROPE_POOL_SIZE = 10;
constexpr int DEFAULT_SPILL_AMOUNT = 75;
constexpr float FIRST_HEADING = 45.0f;
constexpr float ARROW_LIFT = 0.001f;
// Segment headings above this, in degrees, leave the arrow's z scale at 1; the rest mirror it with
// -1. The first heading of 45 gives -1, and one of 315 would give 1.
constexpr float ARROW_FLIP_HEADING = 300.0f;
// A fraction of the first segment's length: on a segment 10 long the player starts at x = 6.
constexpr float PLAYER_START = 0.6f;
constexpr float TUTORIAL_TEXT_AT = 0.25f;
constexpr float TUTORIAL_TEXT_HEIGHT = 2.0f;
constexpr int MUSIC_LAYER = 1;
constexpr float MUSIC_FADE_SPEED = 5.0f;
// Memory reserved up front for the falling pillars, not a limit on their number.
constexpr int FALLING_PILLAR_CAPACITY = 64;

// Accepts null, so the optional scene references can be passed without a test at the call.
void Show(platform::Node* target, bool value) {
    if (target) target->SetActive(value);
}
} // namespace

// Defined in this file because destroying the pools needs the complete Coin, Obstacle and Teleport
// types, which the header need not include.
Controller::Owned::Owned() = default;
// Copies nothing on purpose: the pools are held by unique_ptr and cannot be shared, so the copy
// starts without any.
Controller::Owned::Owned(const Owned&) {}
Controller::Owned::~Owned() = default;

Controller::Controller() {
    state.droppingCubes.reserve(FALLING_PILLAR_CAPACITY);
}
// Can be defaulted because Owned supplies its own copy constructor; the other members are copied
// as they are.
Controller::Controller(const Controller& other) = default;
Controller::~Controller() = default;

bool Controller::endlessMode() const {
    return Game::instance() && Game::userData().endlessMode;
}

// Null means either an index out of range or a template that was missing at start-up, so callers
// have to test the result.
HandyUtilities::PoolSystem::Pool<Obstacle>* Controller::obstaclePool(int index) const {
    if (index < 0 || index >= obstaclePoolCount()) return nullptr;
    return m_owned.obstaclePool[static_cast<std::size_t>(index)].get();
}

// Null when there is no path; otherwise the index is clamped, so a closestRope outside the pool
// still yields a segment.
RopeBase* Controller::GetClosestRope() const {
    if (state.ropePool.empty()) return nullptr;
    return state.ropePool[static_cast<std::size_t>(
        platform::Clamp(state.closestRope, 0, static_cast<int>(state.ropePool.size()) - 1))];
}

void Controller::HideRopes() {
    for (RopeBase* seg : state.ropePool)
        seg->SetActive(false);
}

// ---------------------------------------------------------------- start-up

void Controller::Init() {
    if (m_initialised) {
        platform::LogWarning("Controller.Init: called again; the pools exist already and are kept");
        return;
    }
    // ExtendOnTurn raises closestRope up to RECYCLE_FROM and leaves it there, so the pool needs
    // more segments than that for the index to stay valid.
    if (settings.ropePoolSize <= RECYCLE_FROM) {
        platform::LogError("Controller: ropePoolSize %d leaves no segment to recycle; %d is used",
                           settings.ropePoolSize, DEFAULT_ROPE_POOL_SIZE);
        settings.ropePoolSize = DEFAULT_ROPE_POOL_SIZE;
    }
    if (settings.spillAmount < 1) {
        platform::LogError("Controller: spillAmount %d is not a count; %d is used", settings.spillAmount,
                           DEFAULT_SPILL_AMOUNT);
        settings.spillAmount = DEFAULT_SPILL_AMOUNT;
    }
    FindGlitch();
    state.obstacleLayer = platform::Layers::NameToLayer("Obstacle");
    state.coinLayer = platform::Layers::NameToLayer("Coin");
    if (state.obstacleLayer < 0 || state.coinLayer < 0)
        platform::LogError(
            "Controller: the layers \"Obstacle\" and \"Coin\" must be defined; hits are not seen");
    state.jumpCurveLastKey = settings.jumpScaleCurve.EndTime();
    ScaleToView(settings.overlayPlane);
    CreateArrows();
    CreatePaintPools();
    // Kept before any run can change the speed; both kinds of restart put it back from here.
    state.defSpeed = settings.speed;
    InitFlag();
    InitPools();
    state.targetFrameRate = TARGET_FRAME_RATE;
    // Measured while the scene still stands as authored, before Restart moves the camera. With the
    // container at (0, 0, 0) and the camera at (-5, 8, -5) the offset is (5, -8, 5), so a player
    // at (10, 1, 10) later puts the camera at (5, 9, 5).
    if (settings.ropeContainer && camera.camTransform)
        camera.camOffset = settings.ropeContainer->position() - camera.camTransform->position();
    else
        platform::LogError("Controller: no path container or camera; the camera does not follow");
    // Has to be set before the call below, since Restart refuses to lay a path until it is.
    m_initialised = true;
    Restart(0);
    SetCam();
    if (SoundManager* sound = Game::sound()) sound->PlaySlide();
}

void Controller::FindGlitch() {
    // Looks below the camera first and then in the whole scene. The effect is switched off here
    // and stays null when neither search finds it.
    state.glitch = camera.camTransform ? camera.camTransform->FindDeep("Glitch") : nullptr;
    if (!state.glitch) state.glitch = node().scene().Find("Glitch");
    if (state.glitch)
        state.glitch->SetActive(false);
    else
        platform::Log("Controller: the scene has no glitch effect; resurrections show none");
}

// Sets the local scale to the main camera's view size, so a plane one unit across under an
// unscaled parent covers the view.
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

// Works on the camera node's first child, so the order of the children there matters.
void Controller::SetCam() {
    const platform::Camera* camera = platform::Camera::main;
    if (!camera || !camera->nodePtr()) return;
    ScaleToView(camera->node().GetChild(0));
}

// Makes one arrow per pooled segment, all hidden. LaySegments relies on that when it gives segment
// i arrow i.
void Controller::CreateArrows() {
    state.arrows.clear();
    if (!settings.templates.arrow) {
        platform::LogError("Controller: no arrow template; corners get no direction arrows");
        return;
    }
    state.arrows.reserve(static_cast<std::size_t>(settings.ropePoolSize));
    platform::Scene& scene = node().scene();
    for (int i = 0; i < settings.ropePoolSize; ++i) {
        platform::Node* arrow = scene.Instantiate(*settings.templates.arrow, settings.ropeContainer);
        arrow->SetActive(false);
        state.arrows.push_back(arrow);
    }
    settings.templates.arrow->SetActive(false);
}

// A missing template is logged and leaves its pool null instead of stopping start-up;
// PlacePillarsFor, for one, then places nothing.
void Controller::CreatePaintPools() {
    if (settings.templates.paint)
        m_owned.paintTransformPool =
            std::make_unique<TransformPool>(*settings.templates.paint, PAINT_POOL_SIZE);
    else
        platform::LogError("Controller: no paint strip template; the path is not painted");
    if (!settings.templates.pillars.empty())
        m_owned.pillarPool = std::make_unique<TransformPool>(
            std::span<platform::Node* const>(settings.templates.pillars.data(),
                                             settings.templates.pillars.size()),
            PILLAR_POOL_SIZE);
    else
        platform::LogError("Controller: no pillar templates; segments stand without pillars");
    if (settings.templates.pillarSpike)
        m_owned.pillarSpikePool =
            std::make_unique<TransformPool>(*settings.templates.pillarSpike, SPIKE_POOL_SIZE);
    else
        platform::LogError("Controller: no spike pillar template; side blades are left out");

    paint.spillTransformPool.clear();
    paint.spills.clear();
    paint.spills.reserve(static_cast<std::size_t>(settings.spillAmount) + 1);
    // Child 0 and child 1 are stored with every marker below, so a template with fewer than two
    // children is refused and the marker list stays empty.
    if (!settings.templates.spill || settings.templates.spill->childCount() < 2) {
        platform::LogError("Controller: the spill marker template needs a drip and a drop child; no spills");
        return;
    }
    paint.spillTransformPool.reserve(static_cast<std::size_t>(settings.spillAmount));
    platform::Scene& scene = node().scene();
    platform::Node* parent = scene.CreateNode(settings.templates.spill->name() + "_pool");
    for (int i = 0; i < settings.spillAmount; ++i) {
        platform::Node* marker = scene.Instantiate(*settings.templates.spill, parent);
        marker->SetActive(true);
        paint.spillTransformPool.push_back({marker, marker->GetChild(0), marker->GetChild(1)});
    }
}

void Controller::InitFlag() {
    // The flag is never placed in this game: it starts parked.
    if (settings.flag) settings.flag->Init();
    HideFlag();
}

void Controller::HideFlag() {
    if (settings.flag) settings.flag->Hide();
}

// Builds the pools once, from Init. The later restarts reuse these objects and do not create
// segments again.
void Controller::InitPools() {
    if (settings.templates.coin) {
        m_owned.coinPool = std::make_unique<Pool<Coin>>(*settings.templates.coin, settings.ropePoolSize);
        m_owned.coinPool->Reset();
    } else {
        platform::LogError("Controller: no coin template; no life pickups");
    }
    if (settings.templates.teleport) {
        m_owned.teleportPool =
            std::make_unique<Pool<Teleport>>(*settings.templates.teleport, TELEPORT_POOL_SIZE);
        m_owned.teleportPool->Reset();
    } else {
        platform::LogError("Controller: no teleport gate template; levels end without a gate");
    }
    m_owned.obstaclePool.clear();
    for (Obstacle* tpl : settings.templates.obstacles) {
        if (!tpl) {
            platform::LogError("Controller: obstacle template %zu is missing; its index places nothing",
                               m_owned.obstaclePool.size());
            // An empty slot keeps the later templates at their own index; leaving it out would
            // make every following obstacle number select the wrong pool.
            m_owned.obstaclePool.push_back(nullptr);
            continue;
        }
        m_owned.obstaclePool.push_back(std::make_unique<Pool<Obstacle>>(*tpl, OBSTACLE_POOL_SIZE));
        m_owned.obstaclePool.back()->Reset();
    }
    if (m_owned.obstaclePool.size() < 6)
        platform::LogWarning("Controller: %zu obstacle templates; the generator expects six (3 to 5 moving)",
                             m_owned.obstaclePool.size());

    state.ropePool.clear();
    if (!settings.templates.rope) {
        platform::LogError("Controller: no segment template; there is no path");
    } else {
        state.ropePool.reserve(static_cast<std::size_t>(settings.ropePoolSize));
        platform::Scene& scene = node().scene();
        for (int i = 0; i < settings.ropePoolSize; ++i) {
            // The copy lives in the scene under the path container; ropePool holds plain pointers
            // to it and is reordered as segments are recycled.
            platform::Node* copy = scene.Instantiate(settings.templates.rope->node(), settings.ropeContainer);
            auto* seg = copy->GetComponent<RopeBase>();
            seg->Init();
            state.ropePool.push_back(seg);
        }
    }
    state.currentLevel = Level();
    // The chunk list gets its full size here, before the first level is generated.
    state.currentLevel.paths.assign(Level::CHUNK_CAPACITY, PathChunk{});
    m_generatedCount = 0;
}

// ---------------------------------------------------------------- a run's path

void Controller::Restart(int score) {
    if (!m_initialised) {
        platform::LogError("Controller.Restart: Init has not run; there is no path to lay");
        return;
    }
    // Done ahead of the choice below, so both kinds of path start without the last death's splash.
    ResetKillSplash();
    // The score argument matters to the demonstration path alone; a level build sets the score
    // itself.
    if (intro.isShowingIntro || intro.isShowingTutorial) {
        LayDemonstrationPath(score);
        return;
    }
    // In endless mode the number is the last pool index, so LaySegments lays the whole pool: 10
    // segments give 9, and its loop runs from 0 to 9. Without a Game, level 1 is built.
    const int level =
        endlessMode() ? settings.ropePoolSize - 1 : (Game::instance() ? Game::userData().currentLevel : 1);
    BuildLevel(level);
}

// Lays a level from its chunks and starts the run. The order matters: chunks first, then the reset
// and the first segment, then the rest of the path, and last the player, who is placed on segment
// 0. The run is inactive from ResetRunState until the path and player are in place.
void Controller::BuildLevel(int level) {
    if (!m_initialised || state.ropePool.empty()) {
        platform::LogError("Controller.BuildLevel: no segments; nothing is built");
        return;
    }
    if (level < 1) {
        platform::LogError("Controller.BuildLevel: %d is not a level number; level 1 is built", level);
        level = 1;
    }
    const bool endless = endlessMode();
    if (level >= 3) PickTheme();
    // Drawn on each build, even when the chunks below are kept.
    state.firstLife = engine().random().Range(LIFE_SPACING_MIN, LIFE_SPACING_MAX);
    // Building the same level again keeps its chunks, so a retry meets the same path. A different
    // level, or any endless run, generates new ones.
    if (level != state.levelIndex || endless) {
        state.levelIndex = level;
        GenerateLevel(level);
    }
    ResetRunState();
    LayFirstSegment();
    HideEverything();
    // Read before SetScore overwrites it.
    Game::previousScore = Game::score();
    // Outside endless mode the score is simply the level number.
    Game::SetScore(endless ? 0 : level);
    // LaySegments numbers segments and picks chunks from this index, so it has to restart at 0
    // first.
    state.pathIndex = 0;
    LaySegments(level);
    PlacePlayerAndCamera();
    PrepareGround();
    state.isJumping = false;
    m_active = true;
    // Autopilot::Think scales the frame's step by damp, so zero means a run that begins from a
    // standstill.
    state.damp = 0.0f;
    // One player mesh width behind the starting point. With a segment 10 long and a mesh 0.5 wide
    // the player stands at 6, the paint starts at 5.5 and the first spill is 1 wide.
    const float back = PLAYER_START * state.ropePool[0]->length() - PlayerMeshSize().x;
    StartPaint(back, back, 2.0f * PlayerMeshSize().x, 10.0f);
    state.droppingCubes.clear();
    Show(intro.howToPlayText, false);
    Show(intro.hintText, false);
    Show(intro.title, false);

    // Null without a Game; the run is still built, but no progress is stored.
    UserData* data = Game::instance() ? &Game::userData() : nullptr;
    const int saved = data ? data->currentLevel : 0;
    platform::Log("BuildLevel Level Count : %d", level);
    platform::Log("BuildLevel Current Level Count : %d", saved);
    if (data) {
        if (data->currentLevel < level) Game::IncrementLevel();
        // The saved level follows the one being built, downward too: building level 3 with 5 saved
        // stores 3.
        if (!endless) data->currentLevel = level;
    }
    // Raised after the stored level is updated, so a listener that reads it finds the new number.
    m_owned.onLevelTextChanged.RaiseEvent();
    if (data) Game::SaveGame();
    if (SoundManager* sound = Game::sound()) sound->FadeLayerIn(MUSIC_LAYER, MUSIC_FADE_SPEED);
    m_owned.onPrepare.RaiseEvent();
    // Hidden since ResetRunState, so the jump from the old position to the start is made with the
    // trail off.
    ShowPlayerTrail(true);
    // Nothing to collect: the run allocates nothing.
    if (settings.player) state.startPos = PlayerNode().position();
}

// Draws until the theme differs from the current one. With three themes and the second in use, a
// draw of the second is repeated until the first or third comes up.
void Controller::PickTheme() {
    Game* game = Game::instance();
    if (!game || game->themes.empty()) {
        platform::LogWarning("Controller: no colour themes to draw from; the colours stay");
        return;
    }
    // Themes count as the same when name and these three colours match, so a duplicate entry in
    // the list is not taken for a change.
    const auto same = [](const Theme& a, const Theme& b) {
        return a.name == b.name && a.path == b.path && a.pillar == b.pillar && a.camera == b.camera;
    };
    const std::vector<Theme>& themes = game->themes;
    // Without this test the loop below would not end when the list holds nothing but copies of the
    // current theme.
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

// Undoes what the last run left in the shared state and ends with the controller inactive;
// BuildLevel activates it again once the path is ready.
void Controller::ResetRunState() {
    state.fadingOut = false;
    state.closestRope = 0;
    camera.camIsShaking = false;
    ResetPaint();
    if (settings.player) PlayerNode().SetLocalScale(glm::vec3(1.0f));
    ShowPlayerTrail(false);
    settings.speed = state.defSpeed;
    state.doubleJumped = false;
    if (settings.player)
        settings.player->Prepare();
    else
        platform::LogError("Controller: no player; the run has nobody to move");
    m_active = false;
}

// Puts segment 0 at the container's origin, bare of obstacles, as the start of the path. Both
// callers check beforehand that the pool is not empty.
void Controller::LayFirstSegment() {
    RopeBase& first = *state.ropePool[0];
    first.SetLength(intro.isShowingIntro ? INTRO_FIRST_LENGTH : settings.firstPathLenght);
    first.node().SetLocalEulerAngles(glm::vec3(0.0f, FIRST_HEADING, 0.0f));
    first.node().SetLocalPosition(glm::vec3(0.0f));
    first.HideObstacles();
    first.HideCubes();
    // The first segment is never connected, so its coin list is emptied here rather than left stale.
    first.HideCoins();
    first.score = 0;
    first.MakeMeshLong(true);
}

// The pooled objects still stand where the last run left them. All are switched off here, and
// LaySegments switches on just those it lays: with level 3 and a pool of 10, segments 4 to 9 stay
// hidden.
void Controller::HideEverything() {
    DeactivateCoins();
    for (RopeBase* seg : state.ropePool) {
        seg->HideTeleport();
        seg->SetActive(false);
    }
    for (platform::Node* arrow : state.arrows)
        arrow->SetActive(false);
    state.ropePool[0]->SetActive(true);
}

void Controller::DeactivateCoins() {
    if (!coinPool()) return;
    for (auto* coin : coinPool()->objects())
        coin->SetActive(false);
}

// Lays segments 0 to level, as far as the pool reaches. Level 3 gives four segments, three corners
// and a gate on segment 3. Level 12 with a pool of 10 lays 0 to 9 and leaves pathIndex at 10;
// ConnectLast adds the others as the player turns.
void Controller::LaySegments(int level) {
    const bool endless = endlessMode();
    const int count = static_cast<int>(state.ropePool.size());
    for (int i = 0; i <= level && i < count; ++i) {
        RopeBase& seg = *state.ropePool[static_cast<std::size_t>(i)];
        seg.SetPaintedRopeScale(0.0f, false);
        seg.SetActive(true);
        // Taken before pathIndex is raised, so the segment's score is also the number of its
        // chunk.
        seg.score = state.pathIndex;
        seg.HideTeleport();
        const PathChunk chunk = ChunkAt(state.pathIndex);
        // Segment 0 keeps the length from LayFirstSegment and gets no obstacles or pillars,
        // because the player starts on it.
        if (i >= 1) {
            seg.SetLength(chunk.length);
            const float bladePos = SpawnObstacle(seg, chunk, chunk.sideBlade);
            PlacePillarsFor(seg, chunk.sideBlade, bladePos);
        }
        if (i < level && i < count - 1) seg.Connect(*state.ropePool[static_cast<std::size_t>(i) + 1]);
        // Not reached when the level is longer than the pool; ConnectLast then places the gate.
        if (i == level && !endless) PlaceEndGate(seg);
        state.pathIndex += 1;
        PlaceLife(seg);
        seg.SetTapped(false);
        // The last segment has no corner to announce, and one with pathSwitch set gets no arrow.
        if (i < level && !seg.pathSwitch && i < static_cast<int>(state.arrows.size()))
            PlaceArrow(*state.arrows[static_cast<std::size_t>(i)], seg, true);
    }
}

// A side blade needs the spiked pillars, so the flag picks the pool as well as the layout. Without
// that pool the segment stays bare.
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

// Sets the arrow just above the segment's far end, or at its origin if it has no out point. With
// activate false the arrow is placed but its visibility is left alone, as on the demonstration
// path.
void Controller::PlaceArrow(platform::Node& arrow, RopeBase& seg, bool activate) {
    const glm::vec3 end = seg.outPoint() ? seg.outPoint()->position() : seg.node().position();
    arrow.SetPosition(end + glm::vec3(0.0f, ARROW_LIFT, 0.0f));
    arrow.SetRotation(seg.node().rotation());
    if (activate) arrow.SetActive(true);
    // Points toward the coming turn, which alternates side with the heading.
    arrow.SetLocalScale(glm::vec3(1.0f, 1.0f, seg.heading() > ARROW_FLIP_HEADING ? 1.0f : -1.0f));
}

void Controller::PlacePlayerAndCamera() {
    if (!settings.player) return;
    RopeBase& first = *state.ropePool[0];
    platform::Node& p = PlayerNode();
    // Moving to the in point first matters for the z coordinate: the local position set below
    // keeps the z that results from it and replaces x and y.
    if (first.inPoint()) p.SetPosition(first.inPoint()->position());
    // Parented with the world position kept; from here the player's local x is the distance along
    // the segment.
    p.SetParent(&first.node(), true);
    p.SetLocalPosition(
        glm::vec3(PLAYER_START * first.length(), settings.player->meshSize().y, p.localPosition().z));
    p.SetLocalRotation(platform::QUATERNION_IDENTITY);
    // Follows the player's final position, so it has to come after the moves above. The offset is
    // player minus camera, hence the subtraction.
    if (camera.camTransform)
        camera.camTransform->SetPosition(p.position() -
                                         (intro.isShowingIntro ? camera.introCamOffset : camera.camOffset));
}

// Starts the paint on segment 0 afresh: the spill list is emptied and the last spill position set
// before the first strip and spill are added.
void Controller::StartPaint(float spillFrom, float stripX, float spillWidth, float spillLength) {
    paint.spills.clear();
    paint.lastSpillXpos = spillFrom;
    AddNewPaint(*state.ropePool[0], stripX);
    AddSpill(*state.ropePool[0], spillWidth, 0.0f, spillLength);
}

// ---------------------------------------------------------------- the demonstration path

void Controller::LayDemonstrationPath(int score) {
    if (state.ropePool.empty()) {
        platform::LogError("Controller: no segments; the demonstration path is not laid");
        return;
    }
    camera.camIsShaking = false;
    ResetPaint();
    ShowPlayerTrail(false);
    // The number of segments to lay before the first gate, drawn from the configured range.
    state.nextTeleportIn = settings.teleportSpawnRate.Get(engine().random());
    settings.speed = state.defSpeed;
    state.doubleJumped = false;
    state.ropesSpawnedSinceLastTeleport = 0;
    HideFlag();
    Game::SetScore(score);
    if (settings.player) settings.player->Prepare();
    state.closestRope = 0;
    m_active = false;

    LayFirstSegment();
    state.ropePool[0]->SetActive(true);
    state.teleportInPlaced = false;
    DeactivateCoins();
    // Unlike a level build, the demonstration shows the whole pool.
    for (RopeBase* seg : state.ropePool) {
        seg->HideTeleport();
        seg->SetActive(true);
    }
    state.ropePool[0]->MakeMeshLong(true);

    // Advances just when an arrow is used, so segments with pathSwitch set leave no gap in the
    // arrow list here, whereas LaySegments ties arrow i to segment i.
    std::size_t nextArrow = 0;
    platform::Random& random = engine().random();
    const std::size_t count = state.ropePool.size();
    for (std::size_t i = 0; i < count; ++i) {
        RopeBase& seg = *state.ropePool[i];
        // Comes before the gate step, which may switch this segment off again.
        seg.SetActive(true);
        float length = static_cast<float>(random.Range(5, 25));
        // The tutorial needs two corners with a fixed run-up, so these two lengths are not left to
        // chance.
        if (intro.isShowingTutorial && (i == 2 || i == 4)) length = 25.0f;
        if (seg.score > 6 && random.Value01() < 0.4f) length = random.Range(3.0f, 5.0f);
        if (i >= 1) seg.SetLength(length);
        seg.SetPaintedRopeScale(0.0f, false);
        // At most one of the two is placed. With nextTeleportIn at 4, segments 0 to 3 raise the
        // counter to 4, segment 4 gets the entry gate, segment 5 is hidden and segment 6 gets the
        // exit.
        if (!PlaceTeleportIn(seg)) PlaceTeleportOut(seg);
        seg.score = score + static_cast<int>(i);
        if (i + 1 < count) seg.Connect(*state.ropePool[i + 1]);
        if (pillarPool()) seg.PlacePillars(*pillarPool(), false, 0.6f);
        state.ropesSpawnedSinceLastTeleport += 1;
        if (nextArrow < state.arrows.size() && !seg.pathSwitch)
            PlaceArrow(*state.arrows[nextArrow++], seg, false);
    }

    PlacePlayerAndCamera();
    PrepareGround();
    m_active = true;
    state.isJumping = false;
    const float playerX = settings.player ? PlayerNode().localPosition().x : 0.0f;
    StartPaint(PLAYER_START * state.ropePool[0]->length(), playerX, 0.0f, 0.0f);

    state.droppingCubes.clear();
    Show(intro.howToPlayText, false);
    Show(intro.hintText, false);
    if (intro.isShowingTutorial) PlaceTutorialText();
    if (!intro.isShowingIntro) {
        Show(intro.title, false);
        if (!intro.isShowingTutorial)
            if (SoundManager* sound = Game::sound()) sound->FadeLayerIn(MUSIC_LAYER, MUSIC_FADE_SPEED);
    }
    ShowPlayerTrail(true);
    if (SoundManager* sound = Game::sound()) sound->PauseSlide();
}

void Controller::PlaceTutorialText() {
    if (!intro.howToPlayText) return;
    RopeBase& first = *state.ropePool[0];
    intro.howToPlayText->SetActive(true);
    first.HideObstacles();
    // Read before the parent changes, so the text keeps its authored depth.
    const float z = intro.howToPlayText->localPosition().z;
    // Parented for a moment so that the position can be given in the segment's own units: on a
    // segment 20 long the text stands at x = 5.
    intro.howToPlayText->SetParent(&first.node(), false);
    intro.howToPlayText->SetLocalPosition(
        glm::vec3(TUTORIAL_TEXT_AT * first.length(), TUTORIAL_TEXT_HEIGHT, z));
    intro.howToPlayText->SetLocalRotation(platform::QUATERNION_IDENTITY);
    // Released with its world position kept, because the segment is pooled and would carry the
    // text along when it is laid elsewhere.
    intro.howToPlayText->SetParent(nullptr, true);
}

// Allows one open gate pair at a time. If the pool has no gate to give, nothing is changed and the
// next segment tries again.
bool Controller::PlaceTeleportIn(RopeBase& seg) {
    if (state.teleportInPlaced || state.ropesSpawnedSinceLastTeleport < state.nextTeleportIn) return false;
    Teleport* gate = teleportPool() ? teleportPool()->Pick() : nullptr;
    if (!gate) return false;
    state.nextTeleportIn = settings.teleportSpawnRate.Get(engine().random());
    state.ropesSpawnedSinceLastTeleport = 0;
    seg.PlaceTeleportIn(*gate);
    state.teleportInPlaced = true;
    return true;
}

// Completes a pair by counting segments since the entry gate: at 1 the segment is hidden, at 2 it
// gets the exit. The result is true just when an exit was placed.
bool Controller::PlaceTeleportOut(RopeBase& seg) {
    if (!state.teleportInPlaced) return false;
    platform::Random& random = engine().random();
    if (state.ropesSpawnedSinceLastTeleport == 1) {
        // The stretch inside the teleport is never seen.
        seg.SetActive(false);
        seg.SetLength(random.Range(10.0f, 15.0f));
        return false;
    }
    if (state.ropesSpawnedSinceLastTeleport != 2) return false;
    Teleport* gate = teleportPool() ? teleportPool()->Pick() : nullptr;
    if (!gate) return false;
    state.ropesSpawnedSinceLastTeleport = 0;
    state.teleportInPlaced = false;
    seg.SetLength(random.Range(10.0f, 15.0f));
    seg.PlaceTeleportOut(*gate);
    return true;
}

// ---------------------------------------------------------------- the extension on turns

void Controller::ExtendOnTurn() {
    // The first turns merely move the index forward. From RECYCLE_FROM on it stays put, and
    // ConnectLast rotates the list instead, which brings the next segment to the same index and
    // leaves the passed ones in front for reuse.
    if (state.closestRope < RECYCLE_FROM) {
        ++state.closestRope;
        return;
    }
    // Read before the index is raised, so ConnectLast sees pathIndex one past the chunk it is
    // laying.
    PathChunk chunk = ChunkAt(state.pathIndex);
    ++state.pathIndex;
    // An endless run has no fixed list of chunks to end, so a newly generated one takes the place
    // of the stored one.
    if (endlessMode()) chunk = GetChunk();
    ConnectLast(false, chunk);
    state.ropesSpawnedSinceLastTeleport += 1;
}

void Controller::ConnectLast(bool /*increaseScore*/, const PathChunk& chunk) {
    if (state.ropePool.size() < 2) return;
    const bool endless = endlessMode();
    // References to the segments themselves, not to list slots, so they stay valid through the
    // rotation below.
    RopeBase& seg = *state.ropePool.front();
    RopeBase& last = *state.ropePool.back();
    // The recycled segment still carries the obstacles of its last use.
    seg.HideObstacles();
    seg.SetLength(chunk.length);
    last.Connect(seg);
    const float bladePos = SpawnObstacle(seg, chunk, chunk.sideBlade);
    PlacePillarsFor(seg, chunk.sideBlade, chunk.sideBlade ? bladePos : 0.6f);
    seg.score = last.score + 1;
    PlaceLife(seg);
    // Moves the reused segment to the back, which keeps the list in path order for the next call.
    std::rotate(state.ropePool.begin(), state.ropePool.begin() + 1, state.ropePool.end());
    seg.SetPaintedRopeScale(0.0f, false);
    // Saturating, so the largest possible level index does not overflow.
    const int end = platform::SaturatingAdd(state.currentLevel.index, 1);
    // With a level index of 12, end is 13: laying chunk 12 leaves pathIndex at 13 and places the
    // gate. The turn after it makes 14, and that segment is hidden below.
    if (state.pathIndex == end && !endless) PlaceEndGate(seg);
    // The gate segment gets no arrow. The front arrow is the one placed longest ago, so it is
    // reused and moved to the back.
    if (!seg.pathSwitch && (state.pathIndex < end || endless) && !state.arrows.empty()) {
        PlaceArrow(*state.arrows.front(), seg, true);
        std::rotate(state.arrows.begin(), state.arrows.begin() + 1, state.arrows.end());
    }
    // Nothing is shown beyond the level's end.
    if (state.pathIndex >= end + 1 && !endless) seg.SetActive(false);
}

// ---------------------------------------------------------------- other actors

void Controller::PrepareGround() {
    if (settings.ground && settings.player && settings.player->cachedTransform())
        settings.ground->Prepare(settings.player->cachedTransform());
}

// Leaves the splash node active but with its particles stopped and cleared, ready for the next
// death.
void Controller::ResetKillSplash() {
    if (!settings.killSplash || !settings.killSplash->nodePtr()) return;
    settings.killSplash->Stop();
    settings.killSplash->Clear();
    settings.killSplash->node().SetActive(false);
    settings.killSplash->node().SetActive(true);
}

void Controller::ShowPlayerTrail(bool show) {
    if (settings.player && settings.player->particleTrail && settings.player->particleTrail->nodePtr())
        settings.player->particleTrail->node().SetActive(show);
}

// Needs settings.player to be set; the callers here test it first.
platform::Node& Controller::PlayerNode() const {
    return settings.player->cachedTransform() ? *settings.player->cachedTransform() : settings.player->node();
}

// Half a unit each way stands in without a player, so BuildLevel can still work out where the
// paint starts.
glm::vec3 Controller::PlayerMeshSize() const {
    return settings.player ? settings.player->meshSize() : glm::vec3(0.5f);
}
