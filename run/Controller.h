// The run controller: owns the segment ring and every pool, lays the path of each run and extends it on
// turns.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/PlayerRun.h"
#include "game/Level.h"
#include "platform/base/InplaceFunction.h"
#include "platform/scene/Behaviour.h"
#include "run/CameraRig.h"
#include "run/IntroState.h"
#include "run/PaintState.h"
#include "run/RunSettings.h"
#include "run/RunState.h"
#include "utilities/events/GameEvent.h"
#include "utilities/pool/Pool.h"
#include "utilities/pool/TransformPool.h"

namespace platform {
class Node;
class ParticleSystem;
} // namespace platform

class Coin;
class Obstacle;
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

    // The parts' own types, by the names the run's users know them.
    using Templates = RunTemplates;
    using SpillSettings = PaintState::SpillSettings;
    using SpillTransform = PaintState::SpillTransform;
    using Spill = PaintState::Spill;

    // Out of line: the pools' element types are complete only in the source file.
    Controller();
    Controller(const Controller& other);
    ~Controller() override;

    // ---- the run's state, in its parts ----
    // What the scene set up: templates, the pieces driven, the run loop's tuning.
    RunSettings settings;
    // The current run: segments, level, progress along the path, the jump.
    RunState state;
    // The strips and drips the player leaves.
    PaintState paint;
    // The camera's follow and shake.
    CameraRig camera;
    // The demonstration run and the tutorial.
    IntroState intro;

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
    platform::ParticleSystem* KillSplash() const override { return settings.killSplash; }
    platform::Node* Glitch() const override { return state.glitch; }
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

    // The run loop's stages, in the order Update runs them (UpdateSpills between coins and pillars).
    // The demonstration run starts over long before its first segment ends.
    void LoopIntro();
    // Toward a stop while a tutorial prompt waits, else back to full speed.
    void EaseSpeed(float dt);
    void ShakeCamera(float dt);
    void ScrollGateTexture(float dt);
    void AnimateCoins();
    void DropPillars(float dt);
    // The level's end: the player shrinks away at the gate.
    void ShrinkPlayer(float dt);
    // The steps on the path; false when the frame ends before the contact test.
    bool RunOnPath(float dt);
    void TestContacts();

    // What the steps on the path use.
    void StartDroppingPassedPillars(const RopeBase& seg, float x);
    // The prompts of levels 1 and 2; true when the frame ends here.
    bool TutorialPrompts(RopeBase& seg);
    void ShowTutorial(const char* key);
    void CompleteLevel();
    void CameraFollow(float dt);
    bool TouchBegan() const;
    // Whether an obstacle lies less than `within` ahead of the player on `seg`.
    bool ObstacleAhead(const RopeBase& seg, float within) const;
    // Out-point local x of the current segment minus the player's local x.
    float CurrentDistance() const;
    bool TutorialOrIntro() const { return intro.isShowingTutorial || intro.isShowingIntro; }
    bool TutorialDone() const;

    // Chunks the last generation wrote; a shorter one clears the rest.
    int m_generatedCount = 0;
    bool m_active = false;
    bool m_initialised = false;
    Owned m_owned;
};
