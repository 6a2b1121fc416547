// The run controller: owns the segment ring and every pool, lays the path of each run and extends it on
// turns.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "actors/PlayerRun.h"
#include "platform/base/InplaceFunction.h"
#include "platform/math/AnimationCurve.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Behaviour.h"
#include "run/Level.h"
#include "utilities/events/GameEvent.h"
#include "utilities/pool/Pool.h"
#include "utilities/pool/TransformPool.h"
#include "utilities/random/RandomFloatRange.h"
#include "utilities/random/RandomIntRange.h"

namespace platform {
class Collider;
class Material;
class Node;
class ParticleSystem;
} // namespace platform

class Coin;
class HighscoreFlag;
class LevelManager;
class Obstacle;
class Player;
class ProceduralGround;
class RopeBase;
class Teleport;

class Controller : public platform::Cloneable<Controller, platform::Behaviour>, public PlayerRun {
public:
    static constexpr int TELEPORT_POOL_SIZE = 20;
    static constexpr int OBSTACLE_POOL_SIZE = 20;
    static constexpr int PILLAR_POOL_SIZE = 50;
    static constexpr int SPIKE_POOL_SIZE = 10;
    static constexpr int PAINT_POOL_SIZE = 25;
    static constexpr int LIFE_SPACING_MIN = 15;
    // Excluded.
    static constexpr int LIFE_SPACING_MAX = 20;
    static constexpr int TARGET_FRAME_RATE = 60;
    // From this list entry on, every turn recycles the oldest segment.
    static constexpr int RECYCLE_FROM = 5;
    // The intro's first segment is long enough to loop on.
    static constexpr float INTRO_FIRST_LENGTH = 5000.0f;
    // Spill markers wait here while unused.
    static constexpr float PARKED_SPILL_Y = -10000.0f;

    struct Templates {
        RopeBase* rope = nullptr;
        Coin* coin = nullptr;
        Teleport* teleport = nullptr;
        // Indices 0 to 2 are the still range, 3 to 5 the moving range.
        std::vector<Obstacle*> obstacles;
        platform::Node* arrow = nullptr;
        std::vector<platform::Node*> pillars;
        platform::Node* pillarSpike = nullptr;
        platform::Node* paint = nullptr;
        platform::Node* spill = nullptr;
    };

    // Random ranges of new drips.
    struct SpillSettings {
        HandyUtilities::RandomFloatRange length{2.0f, 6.0f};
        HandyUtilities::RandomFloatRange speed{1.0f, 2.0f};
        HandyUtilities::RandomFloatRange width{0.5f, 1.5f};
    };
    // One spill marker: its root, the drip's body (child 0) and the drop at its end (child 1).
    struct SpillTransform {
        platform::Node* transfrom = nullptr;
        platform::Node* quad = nullptr;
        platform::Node* circle = nullptr;
    };
    // A live drip; the run loop advances it.
    struct Spill {
        Spill() = default;
        Spill(float dripLength, float dripSpeed, float dripWidth, int markerIndex)
            : length(dripLength), speed(dripSpeed), width(dripWidth), index(markerIndex) {}

        float length = 0.0f;
        // Timer rate per second.
        float speed = 0.0f;
        // Along the path.
        float width = 0.0f;
        // The marker in spillTransformPool it shapes.
        int index = 0;

        // Grows the drip one step on `t` and returns its new state; a drip whose timer reached 1 stays as
        // it is.
        Spill Update(float delta, const platform::AnimationCurve& curve, const SpillTransform& t) const;
        float timer() const { return m_timer; }

    private:
        float m_timer = 0.0f;
    };

    // Out of line: the pools' element types are complete only in the source file.
    Controller();
    Controller(const Controller& other);
    ~Controller() override;

    // ---- settings of the scene ----
    int ropePoolSize = 10;
    float firstPathLenght = 40.0f;
    HandyUtilities::RandomIntRange teleportSpawnRate{2, 5};
    int spillAmount = 75;
    bool isShowingTutorial = false;
    bool isShowingIntro = false;
    Templates templates;
    platform::Node* ropeContainer = nullptr;
    platform::Node* camTransform = nullptr;
    // Layouts held in the scene; the controller generates its own.
    LevelManager* levelManager = nullptr;
    Player* player = nullptr;
    HighscoreFlag* flag = nullptr;
    ProceduralGround* ground = nullptr;
    platform::Node* title = nullptr;
    platform::Node* howToPlayText = nullptr;
    platform::Node* hintText = nullptr;
    platform::Node* overlayPlane = nullptr;
    glm::vec3 introCamOffset{0.0f};
    // Run-loop settings.
    float speed = 10.0f;
    float jumpSpeed = 1.0f;
    platform::AnimationCurve jumpCurve;
    platform::AnimationCurve jumpScaleCurve;
    bool autoTurn = false;
    float tutorialFingerTapSpeed = 20.0f;
    float tutorialObstacleDelay = 1.0f;
    platform::LayerMask obstacleMask;
    platform::Material* teleportMat = nullptr;
    platform::ParticleSystem* confetti = nullptr;
    platform::ParticleSystem* turnSplash = nullptr;
    platform::ParticleSystem* killSplash = nullptr;
    platform::ParticleSystem* coinSplash = nullptr;
    // Paint settings.
    SpillSettings spillSettings;
    platform::AnimationCurve spillCurve = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // ---- run state ----
    // The segments in path order.
    std::vector<RopeBase*> ropePool;
    std::vector<platform::Node*> arrows;
    Level currentLevel;
    int levelIndex = -1;
    int pathIndex = 0;
    // The last obstacle index drawn; two draws in a row never repeat.
    int prevIndex = -1;
    int closestRope = 0;
    int nextTeleportIn = 0;
    int ropesSpawnedSinceLastTeleport = 0;
    bool teleportInPlaced = false;
    int firstLife = 0;
    glm::vec3 camOffset{0.0f};
    float defSpeed = 10.0f;
    glm::vec3 startPos{0.0f};
    // The frame rate asked of the host.
    int targetFrameRate = 0;
    // State of the run loop that a build resets.
    bool isJumping = false;
    bool doubleJumped = false;
    float damp = 0.0f;
    bool fadingOut = false;
    bool camIsShaking = false;
    float camShakeTimer = 0.0f;
    std::vector<platform::Node*> droppingCubes;
    float jumpCurveLastKey = 0.0f;
    int obstacleLayer = -1;
    int coinLayer = -1;
    // The glitch screen effect, switched on and off as a whole; none when the scene has none.
    platform::Node* glitch = nullptr;
    // Paint and spills.
    std::vector<SpillTransform> spillTransformPool;
    int spillOrder = 0;
    std::vector<Spill> spills;
    platform::Node* currentPaint = nullptr;
    float paintStartPoint = 0.0f;
    float currentPaintLocalX = 0.0f;
    float lastSpillXpos = 0.0f;

    // ---- the hub and the screens ----
    // Start-up, once, after the hub's other components.
    void Init();
    // Builds the path for a new run (the demonstration path while the intro or tutorial shows).
    void Restart(int score);
    // Lays the run's path from the chunk list of `level`.
    void BuildLevel(int level);
    // Hides every segment.
    void HideRopes();
    RopeBase* GetClosestRope() const;
    // Whether the run loop advances the player; screens set it.
    bool active() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    // Raised when a run's path is ready.
    HandyUtilities::Events::GameEvent<>& onPrepare() { return m_owned.onPrepare; }
    // What the screens show of the run; raised in the order the run needs them, the screens listen.
    // A build wrote the level it plays.
    HandyUtilities::Events::GameEvent<>& onLevelTextChanged() { return m_owned.onLevelTextChanged; }
    // The player passed the level's end gate: the level-complete screen's turn.
    HandyUtilities::Events::GameEvent<>& onLevelCompleted() { return m_owned.onLevelCompleted; }
    // Right after, the play screen shows the score alone and large.
    HandyUtilities::Events::GameEvent<>& onLevelScoreShown() { return m_owned.onLevelScoreShown; }
    // A resurrection put the player back; the run waits for the continue button.
    HandyUtilities::Events::GameEvent<>& onContinueOffered() { return m_owned.onContinueOffered; }
    // A tutorial prompt, with its untranslated key, and the prompt's finger tapping at a speed.
    HandyUtilities::Events::GameEvent<const char*>& onTutorialPrompt() { return m_owned.onTutorialPrompt; }
    HandyUtilities::Events::GameEvent<float>& onTutorialTap() { return m_owned.onTutorialTap; }
    // Whether a tutorial prompt is on screen, as the screens tell it; false when nothing tells.
    void SetTutorialShowing(platform::InplaceFunction<bool()> query) {
        m_owned.tutorialShowing = std::move(query);
    }
    bool tutorialShowing() const { return m_owned.tutorialShowing && m_owned.tutorialShowing(); }
    // The continue's resurrection (Game::Continue): starts the Ressurecting routine.
    void StartRessurecting();

    // ---- the run loop and the resurrection (ControllerRun.cpp, ControllerResurrection.cpp) ----
    // The contact test's reused result buffer.
    static constexpr int COLLIDER_CACHE_SIZE = 10;

    // How far the player is before the current segment's corner (negative once past it).
    float distance = 0.0f;
    // The segment the player was on at the last tap or kill.
    RopeBase* lastRope = nullptr;
    // Set by the tutorial prompts, cleared by the tutorial screen: the player eases to a stop.
    bool slowDown = false;
    float jumpTimer = 0.0f;
    // A tap came during a jump: jump again on landing if an obstacle is near.
    bool waitingForJumpAgain = false;
    bool postJumping = false;
    float postJumpTimer = 0.0f;
    // Set by the resurrection: the next corner turns by itself.
    bool justRessurected = false;
    glm::vec3 cameraVel{0.0f};
    glm::vec2 teleportMatOffset{0.0f};
    std::array<platform::Collider*, COLLIDER_CACHE_SIZE> colliderCache{};

    // Once per frame: moves the player, follows it, turns and jumps it on taps, scores, and tests for death.
    void Update() override;
    // A tap's action: a turn near the corner, a jump request further back, a fall when too far off.
    void Turn();
    // Starts a jump, or asks for another on landing when one is in progress.
    void Jump();
    // After the pause count-down: taps for the player when an obstacle is less than 2.5 ahead.
    void JumpIfNeeded();
    // Ends the run on the spot.
    void Kill(bool explode);
    // Collects a life coin.
    void PickCoin(Coin& c);
    // Reports a record that is not 0 to the hub.
    void OnNewRecord(int record);
    // Scheduled by name half a second after a kill.
    void TakeScreenshot();
    // The jump's height on the curve, the landing, and the squash and stretch; returns the local position.
    glm::vec3 ProcessJumping(float x, float y, float z);
    // Puts the player back at the start of the segment it died on and leaves the run waiting for a tap.
    void Ressurect() override;
    platform::Routine Ressurecting();

    // ---- what the player asks of its run ----
    platform::ParticleSystem* KillSplash() const override { return killSplash; }
    platform::Node* Glitch() const override { return glitch; }
    void StopRecording() override;

    // After a successful turn: advance to the next segment, recycling the oldest from the sixth turn on.
    void ExtendOnTurn();

    // ---- generation ----
    void GenerateLevel(int level);
    float GetLenght(int level);
    int GetObstacleCount(float length, int level);
    int GetObstacleIndex(int level);
    PathChunk GetChunk();
    // Places the chunk's obstacles on `seg`; returns where a side blade stands.
    float SpawnObstacle(RopeBase& seg, const PathChunk& chunk, bool skipOne);
    void ConnectLast(bool increaseScore, const PathChunk& chunk);
    void PlaceLife(RopeBase& seg);
    void PlaceCoin(RopeBase& seg);
    // The demonstration path's gate pairs; false when none is placed on `seg`.
    bool PlaceTeleportIn(RopeBase& seg);
    bool PlaceTeleportOut(RopeBase& seg);

    // ---- paint ----
    // Starts a paint strip on `rope` at local x; +infinity stands for the player's back.
    void AddNewPaint(RopeBase& rope, float xPos);
    // Lays one drip at lastSpillXpos and moves it on by the drip's width; 0 draws from spillSettings.
    void AddSpill(RopeBase& rope, float width, float offset, float length);
    // Grows the current strip up to the player's front at local x `x`, never past the segment's end.
    void StretchPaint(RopeBase& rope, float x);
    // Lays a drip once the player's back has passed lastSpillXpos, unless the corner is too near for one.
    void DropSpillsAlongTheWay(RopeBase& rope, float x);
    // Advances every live drip.
    void UpdateSpills(float delta);

    // ---- pools ----
    HandyUtilities::PoolSystem::Pool<Coin>* coinPool() const { return m_owned.coinPool.get(); }
    HandyUtilities::PoolSystem::Pool<Teleport>* teleportPool() const { return m_owned.teleportPool.get(); }
    // Null for an index without a pool.
    HandyUtilities::PoolSystem::Pool<Obstacle>* obstaclePool(int index) const;
    int obstaclePoolCount() const { return static_cast<int>(m_owned.obstaclePool.size()); }
    HandyUtilities::PoolSystem::TransformPool* pillarPool() const { return m_owned.pillarPool.get(); }
    HandyUtilities::PoolSystem::TransformPool* pillarSpikePool() const {
        return m_owned.pillarSpikePool.get();
    }
    HandyUtilities::PoolSystem::TransformPool* paintTransformPool() const {
        return m_owned.paintTransformPool.get();
    }

    bool endlessMode() const;
    bool initialised() const { return m_initialised; }

private:
    // Made by Init and owned by this controller alone; a copy of the component starts without them.
    struct Owned {
        std::unique_ptr<HandyUtilities::PoolSystem::Pool<Coin>> coinPool;
        std::unique_ptr<HandyUtilities::PoolSystem::Pool<Teleport>> teleportPool;
        std::vector<std::unique_ptr<HandyUtilities::PoolSystem::Pool<Obstacle>>> obstaclePool;
        std::unique_ptr<HandyUtilities::PoolSystem::TransformPool> pillarPool;
        std::unique_ptr<HandyUtilities::PoolSystem::TransformPool> pillarSpikePool;
        std::unique_ptr<HandyUtilities::PoolSystem::TransformPool> paintTransformPool;
        HandyUtilities::Events::GameEvent<> onPrepare;
        HandyUtilities::Events::GameEvent<> onLevelTextChanged;
        HandyUtilities::Events::GameEvent<> onLevelCompleted;
        HandyUtilities::Events::GameEvent<> onLevelScoreShown;
        HandyUtilities::Events::GameEvent<> onContinueOffered;
        HandyUtilities::Events::GameEvent<const char*> onTutorialPrompt;
        HandyUtilities::Events::GameEvent<float> onTutorialTap;
        platform::InplaceFunction<bool()> tutorialShowing;
        Owned();
        Owned(const Owned&);
        Owned& operator=(const Owned&) = delete;
        ~Owned();
    };

    // Start-up steps.
    void FindGlitch();
    void ScaleToView(platform::Node* node);
    void CreateArrows();
    void CreatePaintPools();
    void InitPools();
    void SetCam();
    void InitFlag();
    void HideFlag();

    // Build steps.
    void PickTheme();
    void ResetRunState();
    void LayFirstSegment();
    void HideEverything();
    void LaySegments(int level);
    void PlacePlayerAndCamera();
    void StartPaint(float spillFrom, float stripX, float spillWidth, float spillLength);
    void LayDemonstrationPath(int score);
    void PlaceTutorialText();
    void PlaceArrow(platform::Node& arrow, RopeBase& seg, bool activate);
    void PlaceEndGate(RopeBase& seg);
    void PlacePillarsFor(RopeBase& seg, bool sideBlade, float bladePos);
    void DeactivateCoins();
    // The chunk at a position; past the list a zero chunk.
    PathChunk ChunkAt(int index) const;
    bool CanMove(int templateIndex) const;
    platform::Node& PlayerNode() const;
    glm::vec3 PlayerMeshSize() const;
    void WriteAuthoredLevel(int level);
    void WriteGeneratedLevel(int level);
    void ResetPaint();
    void PrepareGround();
    void ResetKillSplash();
    void ShowPlayerTrail(bool show);
    void PlaceObstacleFrom(RopeBase& seg, int templateIndex, float position);
    int StillIndex();
    int HeldLives() const;

    // Run-loop steps.
    void ShakeCamera(float dt);
    void ScrollGateTexture(float dt);
    void AnimateCoins();
    void DropPillars(float dt);
    void StartDroppingPassedPillars(const RopeBase& seg, float x);
    // The steps on the path; false when the frame ends before the contact test.
    bool RunOnPath(float dt);
    // The prompts of levels 1 and 2; true when the frame ends here.
    bool TutorialPrompts(RopeBase& seg);
    void ShowTutorial(const char* key);
    void CompleteLevel();
    void CameraFollow(float dt);
    void TestContacts();
    bool TouchBegan() const;
    // Whether an obstacle lies less than `within` ahead of the player on `seg`.
    bool ObstacleAhead(const RopeBase& seg, float within) const;
    // Out-point local x of the current segment minus the player's local x.
    float CurrentDistance() const;
    bool TutorialOrIntro() const { return isShowingTutorial || isShowingIntro; }
    bool TutorialDone() const;

    // Chunks the last generation wrote; a shorter one clears the rest.
    int m_generatedCount = 0;
    bool m_active = false;
    bool m_initialised = false;
    Owned m_owned;
};
