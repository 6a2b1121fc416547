// The run loop: each frame's movement, camera, taps, turns and jumps, the score, the tutorial prompts of the
// first two levels, the level's end at its gate, and the two ways of dying.
#include "run/Controller.h"

#include <algorithm>

#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "actors/VisibilityChecker.h"
#include "game/Game.h"
#include "game/MotionSettings.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "run/TrajectoryRecorder.h"
#include "services/SoundManager.h"

namespace {
// The intro's first segment is long; the intro starts over well before its end.
constexpr float INTRO_LOOP_X = 4000.0f;
// Multiplied by the frame time to give a Lerp factor: at 0.02 s each frame closes a fifth of the
// remaining gap.
constexpr float DAMP_RATE = 10.0f;
constexpr float SHAKE_SECONDS = 0.5f;
// The largest shift per axis, in either direction.
constexpr float SHAKE_SIZE = 0.25f;
constexpr float GATE_SCROLL_WRAP = 1000.0f;
// Passed pillars sink faster once the run is under way.
constexpr float PILLAR_FALL_SLOW = 10.0f;
constexpr float PILLAR_FALL_FAST = 15.0f;
// Compared with the game score, which counts up in endless mode and down in levels.
constexpr int PILLAR_FAST_FROM_SCORE = 6;
constexpr float PILLAR_GONE_Y = -50.0f;
constexpr float PILLAR_VOLUME = 0.7f;
// Pillars fall for a few seconds; more than this many at once never happens on a sane path.
constexpr std::size_t MAX_FALLING_PILLARS = 64;
constexpr const char* MOVING_PILLAR_TAG = "MovingPillar";
constexpr float FADE_OUT_RATE = 10.0f;
constexpr float CAMERA_SMOOTH_TIME = 0.2f;
constexpr float SIDE_EASE_RATE = 5.0f;
// Level 2 stops the player this far before its obstacle to teach the jump.
constexpr float JUMP_PROMPT_REACH = 3.3f;
// The turn prompt shows this far beyond the player's half-depth before the corner.
constexpr float TURN_PROMPT_MARGIN = 0.5f;
// Past the corner by more than this, the player has missed it.
constexpr float OVERRUN_DISTANCE = -2.5f;
constexpr float CONTACT_RADIUS = 0.3f;
// Taps further than this from the corner ask for a jump.
constexpr float JUMP_REQUEST_FROM = 2.0f;
// An obstacle has to be within this reach for a tap to become a jump.
constexpr float JUMP_REQUEST_REACH = 5.0f;
// A turn is taken within this many player half-depths of the corner.
constexpr float TURN_WINDOW = 1.5f;
constexpr float JUMP_AGAIN_REACH = 3.0f;
// Too close to the corner for a jump.
constexpr float LATEST_JUMP = 0.8f;
constexpr float JUMP_IF_NEEDED_REACH = 2.5f;
constexpr int MUSIC_LAYER_2 = 2;
constexpr float MUSIC_FADE_SPEED = 5.0f;
constexpr int MUSIC_LAYER_2_SCORE = 10;
constexpr float SCREENSHOT_DELAY = 0.5f;
// Compared both with the level being run and with the saved current level.
constexpr int TUTORIAL_JUMP_LEVEL = 2;
// A life coin adds a life while at most this many are held.
constexpr int LIFE_COIN_CAP = 1;

void PlayAt(platform::ParticleSystem* effect, const glm::vec3& at) {
    // Effects are optional: a missing one, or one without a node, is skipped. The node is moved
    // before playing so that the burst starts at the given place.
    if (!effect || !effect->nodePtr()) return;
    effect->node().SetPosition(at);
    effect->Play();
}

void PauseSlide() {
    if (SoundManager* sound = Game::sound()) sound->PauseSlide();
}

float RandomSign(platform::Random& random) {
    return random.Value01() < 0.5f ? -1.0f : 1.0f;
}
} // namespace

// ---------------------------------------------------------------- the frame

void Controller::Update() {
    // The steps below use the player and the closest segment without further checks, so nothing
    // may run before both exist.
    if (!m_initialised || !settings.player || state.ropePool.empty()) return;
    const float dt = engine().clock().deltaTime();
    // The calls from here to DropPillars also run while the player is dead or fading, so the
    // drips, the sinking pillars and the death shake play to their end.
    LoopIntro();
    EaseSpeed(dt);
    ShakeCamera(dt);
    ScrollGateTexture(dt);
    AnimateCoins();
    UpdateSpills(dt);
    DropPillars(dt);
    // Set by CompleteLevel. From then on the player only shrinks, with no movement and no contact
    // tests.
    if (state.fadingOut) {
        ShrinkPlayer(dt);
        return;
    }
    if (settings.player->dead()) return;
    // A dropped player no longer moves along the path but is still tested for contacts. For a
    // player on the path, a false result from RunOnPath skips the contact test for this frame.
    if (!settings.player->dropped() && !RunOnPath(dt)) return;
    TestContacts();
}

bool Controller::RunOnPath(float dt) {
    platform::Node& p = PlayerNode();
    RopeBase* seg = GetClosestRope();
    // Each step here measures along the closest segment with the player's local x, so the player
    // must be a child of that segment.
    StartDroppingPassedPillars(*seg, p.localPosition().x);
    state.distance = CurrentDistance();
    // In the air no strip or drips are laid; Jump closes the paint at take-off and ProcessJumping
    // starts a new strip on landing.
    if (!state.isJumping) {
        StretchPaint(*seg, p.localPosition().x);
        DropSpillsAlongTheWay(*seg, p.localPosition().x);
    }
    // Levels 1 and 2 take their taps through the tutorial screen.
    if (TouchBegan() && !TutorialOrIntro() && m_active && state.currentLevel.index >= 3) {
        // This one call can turn, start a jump, drop the player or do nothing, so its outcome is
        // read back from the player.
        Turn();
        if (settings.player->dead()) return false;
        if (settings.player->dropped()) return true;
        // A turn puts the player on the next segment.
        seg = GetClosestRope();
        // The corner test below would otherwise use the old segment's distance, already near zero
        // after a turn, and could turn a second time at once.
        state.distance = CurrentDistance();
    }
    // A resurrected run waits in this state: the camera keeps following but the player does not
    // advance.
    if (!m_active) {
        CameraFollow(dt);
        return false;
    }
    if (TutorialPrompts(*seg)) return false;

    if (state.distance < 0.5f * seg->meshSize().z) {
        // The gate's segment has no turn at its end; arriving there finishes the level instead.
        if (seg->hasInTeleport()) {
            CompleteLevel();
            return false;
        }
        // The flag is used up at the first corner reached, so a resurrected player gets one turn
        // without tapping.
        bool turn = state.justRessurected;
        state.justRessurected = false;
        if (settings.autoTurn || TutorialOrIntro()) turn = true;
        if (turn) {
            Turn();
            if (settings.player->dead()) return false;
            if (settings.player->dropped()) return true;
            seg = GetClosestRope();
            state.distance = CurrentDistance();
        }
    }
    // Until the tutorial is done, overrunning a corner does not kill.
    if (state.distance < OVERRUN_DISTANCE && TutorialDone()) {
        // The last drip reaches the player's front but stays on the segment. With length 10, the
        // player at 12.6 and a half-depth of 0.5, 13.1 is cut to 10; if the drips had reached 9.4,
        // the width is 0.6. AddSpill ignores a negative width.
        const float to = std::min(std::max(p.localPosition().x + PlayerMeshSize().z, 0.0f), seg->length());
        AddSpill(*seg, to - paint.lastSpillXpos, 0.0f, 0.0f);
        Kill(true);
        platform::LogDebug("Distence kill Screen shot");
        return false;
    }
    // Read again here because a turn above may have moved the player under another segment, which
    // changes its local position.
    const glm::vec3 local = p.localPosition();
    p.SetLocalPosition(ProcessJumping(local.x + dt * settings.speed * state.damp, PlayerMeshSize().y,
                                      platform::Lerp(local.z, 0.0f, SIDE_EASE_RATE * dt)));
    CameraFollow(dt);
    return true;
}

// ---------------------------------------------------------------- what moves every frame

void Controller::LoopIntro() {
    if (intro.isShowingIntro && PlayerNode().localPosition().x > INTRO_LOOP_X) Restart(0);
}

void Controller::EaseSpeed(float dt) {
    // state.damp scales the running speed in RunOnPath, so stops and starts are eased. With
    // slowDown set and 0.02 s frames it goes 1, 0.8, 0.64 and so on.
    state.damp = platform::Lerp(state.damp, state.slowDown ? 0.0f : 1.0f, DAMP_RATE * dt);
}

void Controller::ShrinkPlayer(float dt) {
    platform::Node& p = PlayerNode();
    p.SetLocalScale(platform::Lerp(p.localScale(), platform::VECTOR3_ZERO, FADE_OUT_RATE * dt));
}

void Controller::ShakeCamera(float dt) {
    // A stopped clock holds the shake and its timer, so it resumes after a pause.
    if (!camera.camIsShaking || engine().clock().timeScale() <= 0.0f || !camera.camTransform) return;
    camera.camShakeTimer += dt;
    // Computed afresh from the player each frame, so the random offsets never add up, and the last
    // frame can put the camera back exactly.
    const glm::vec3 base = PlayerNode().position() - camera.camOffset;
    if (camera.camShakeTimer > SHAKE_SECONDS) {
        camera.camShakeTimer = 0.0f;
        camera.camIsShaking = false;
        camera.camTransform->SetPosition(base);
        return;
    }
    platform::Random& random = engine().random();
    glm::vec3 offset;
    for (int i = 0; i < 3; ++i)
        offset[i] = random.Range(0.0f, SHAKE_SIZE) * RandomSign(random);
    // Calm motion holds the camera still; the offsets are still drawn, so a seeded run plays out the same
    // with the setting on or off.
    if (MotionSettings::reduceMotion()) offset = glm::vec3(0.0f);
    camera.camTransform->SetPosition(base + offset);
}

void Controller::ScrollGateTexture(float dt) {
    // The offset grows by one per second of clock time, so x wraps after about 1000 seconds.
    if (state.teleportMatOffset.x < GATE_SCROLL_WRAP) {
        state.teleportMatOffset += glm::vec2(dt, dt);
        if (settings.teleportMat) settings.teleportMat->SetTextureOffset("_MainTex", state.teleportMatOffset);
    } else {
        state.teleportMatOffset.x = 0.0f;
    }
}

void Controller::AnimateCoins() {
    if (!coinPool()) return;
    for (auto* item : coinPool()->objects()) {
        Coin* coin = item->Object();
        // The pool's list also holds coins that are not in use, so only active coins with a
        // visible mesh are animated.
        if (coin->coinMesh && coin->coinMesh->isVisible && coin->node().activeInHierarchy()) coin->Animate();
    }
}

void Controller::DropPillars(float dt) {
    const float k = Game::score() < PILLAR_FAST_FROM_SCORE ? PILLAR_FALL_SLOW : PILLAR_FALL_FAST;
    // The index stays put after an erase because the next pillar has moved into the freed place.
    for (std::size_t i = 0; i < state.droppingCubes.size();) {
        platform::Node* cube = state.droppingCubes[i];
        const glm::vec3 at = cube->position();
        // The target is always one DOWN step below the present position, so the fall has a steady
        // speed: at rate 10 and 0.02 s a pillar covers a fifth of that step per frame.
        cube->SetPosition(platform::Lerp(at, at + platform::DOWN, k * dt));
        if (cube->position().y < PILLAR_GONE_Y)
            state.droppingCubes.erase(state.droppingCubes.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void Controller::StartDroppingPassedPillars(const RopeBase& seg, float x) {
    for (platform::Node* pillar : seg.childCubes()) {
        // The pillar is brought into the segment's own space to compare with the player's local x;
        // zero or more means it is not yet passed.
        if (seg.node().InverseTransformPoint(pillar->position()).x - x >= 0.0f) continue;
        if (pillar->CompareTag(MOVING_PILLAR_TAG)) continue;
        // This runs every frame, so a pillar already falling must be left alone. A second entry
        // would make it sink twice as fast and sound again.
        if (std::find(state.droppingCubes.begin(), state.droppingCubes.end(), pillar) !=
            state.droppingCubes.end())
            continue;
        if (state.droppingCubes.size() >= MAX_FALLING_PILLARS) {
            platform::LogWarning("Controller: %zu pillars falling at once; this one stays",
                                 state.droppingCubes.size());
            // The pillar is tried again on later frames, as long as its segment is still the
            // closest one.
            continue;
        }
        state.droppingCubes.push_back(pillar);
        SoundManager* sound = Game::sound();
        if (sound && !sound->pillars.empty()) {
            const int pick = engine().random().Range(0, static_cast<int>(sound->pillars.size()));
            sound->Play(sound->pillars[static_cast<std::size_t>(pick)], PILLAR_VOLUME);
        }
    }
}

void Controller::CameraFollow(float dt) {
    if (!camera.camTransform || !settings.player) return;
    const glm::vec3 target =
        PlayerNode().position() - (intro.isShowingIntro ? camera.introCamOffset : camera.camOffset);
    const glm::vec3 from = camera.camTransform->position();
    // The camera keeps its height while following.
    const glm::vec3 goal(target.x, from.y, target.z);
    // camera.cameraVel carries the smoothing speed from frame to frame and is shared with the
    // resurrection glide, so the camera goes from one to the other without a jerk.
    camera.camTransform->SetPosition(
        platform::SmoothDamp(from, goal, camera.cameraVel, CAMERA_SMOOTH_TIME, dt));
}

// ---------------------------------------------------------------- tutorial and the level's end

bool Controller::TutorialPrompts(RopeBase& seg) {
    // Returns true only when the turn prompt goes up, which ends RunOnPath for that frame. The
    // jump prompt returns false and lets the player ease to a halt.
    if (endlessMode()) return false;
    const int level = state.currentLevel.index;
    if (level != 1 && level != TUTORIAL_JUMP_LEVEL) return false;
    if (level == TUTORIAL_JUMP_LEVEL && !state.isJumping && state.closestRope == 1) {
        // slowDown also serves as a latch: once it is set the prompt is not raised again on the
        // following frames.
        if (ObstacleAhead(seg, JUMP_PROMPT_REACH) && !state.slowDown && !state.isJumping) {
            state.slowDown = true;
            PauseSlide();
            ShowTutorial("TAP TO JUMP");
        }
        if (ObstacleAhead(seg, settings.tutorialObstacleDelay))
            m_owned.onTutorialTap.RaiseEvent(settings.tutorialFingerTapSpeed);
    }
    // Level 1 teaches the turn on its first segment, level 2 on its first two.
    const bool promptHere =
        state.closestRope == 0 || (state.closestRope == 1 && level == TUTORIAL_JUMP_LEVEL);
    // The segment's tapped flag limits the turn prompt to one per segment, since the distance
    // stays within reach on the frames after it.
    if (state.distance <= PlayerMeshSize().z + TURN_PROMPT_MARGIN && !seg.tapped() && promptHere) {
        state.slowDown = true;
        seg.SetTapped(true);
        ShowTutorial("TAP TO TURN");
        PauseSlide();
        return true;
    }
    return false;
}

void Controller::ShowTutorial(const char* key) {
    if (!m_owned.onTutorialPrompt.RaiseEvent(key))
        platform::LogError("Controller: no tutorial screen to show \"%s\"", key);
}

void Controller::CompleteLevel() {
    SoundManager* sound = Game::sound();
    if (sound) sound->Play(sound->teleport, 1.0f);
    PlayAt(settings.confetti, PlayerNode().position());
    // Without a game instance the saved data and the level-complete event are skipped, but the run
    // still ends below.
    if (Game::instance()) {
        UserData& data = Game::userData();
        // Finishing level 2 completes the tutorial. From then on overruns, mistimed taps and
        // obstacles are punished, because TutorialDone reads this flag.
        if (data.currentLevel == TUTORIAL_JUMP_LEVEL) {
            data.completedTutorial = true;
            Game::SaveGame();
        }
        if (!m_owned.onLevelCompleted.RaiseEvent())
            platform::LogError("Controller: no level-complete screen to show");
        // Cleared after the event, so whatever runs while it is raised still sees the number of
        // attempts.
        data.currentLevelAttempts = 0;
    }
    if (sound) sound->PauseSlide();
    m_owned.onLevelScoreShown.RaiseEvent();
    m_active = false;
    // Update checks this flag before it reaches RunOnPath, so the level cannot complete twice.
    state.fadingOut = true;
}

// ---------------------------------------------------------------- contacts

void Controller::TestContacts() {
    if (settings.player->dead() || TutorialOrIntro()) return;
    const glm::vec3 at = PlayerNode().position();
    const int count = platform::PhysicsWorld::Current().OverlapSphere(
        at, CONTACT_RADIUS, settings.obstacleMask, state.colliderCache.data(), RunState::COLLIDER_CACHE_SIZE);
    for (int i = 0; i < count; ++i) {
        platform::Collider* other = state.colliderCache[static_cast<std::size_t>(i)];
        if (!other) continue;
        const int layer = other->node().layer();
        // Before the tutorial is done an obstacle hit is ignored and the loop moves on to the next
        // collider.
        if (layer == state.obstacleLayer && TutorialDone()) {
            PlayAt(settings.turnSplash, at);
            Kill(true);
            platform::LogDebug("HIT kill Screen shot");
            // One death: further obstacles in the buffer must not kill again.
            return;
        }
        if (layer == state.coinLayer) {
            // The loop continues after a coin, so several can be picked in one frame, and a coin
            // listed before an obstacle still counts when that obstacle kills.
            if (Coin* coin = other->node().GetComponent<Coin>()) PickCoin(*coin);
        }
    }
}

// ---------------------------------------------------------------- taps, turns and jumps

void Controller::Turn() {
    if (!settings.player || state.ropePool.empty()) return;
    const bool endless = endlessMode();
    // A level's score counts down by one per turn, so at 0 no turns are left. Endless mode counts
    // up and may turn at 0.
    if ((!endless && Game::score() == 0) || !m_active) return;
    SoundManager* sound = Game::sound();
    if (sound) sound->Play(sound->buttonTap, 1.0f);
    RopeBase& from = *GetClosestRope();
    // ProcessJumping looks for obstacles on this segment when a jump asked for in the air comes
    // due.
    state.lastRope = &from;
    platform::Node& p = PlayerNode();
    const glm::vec3 size = PlayerMeshSize();

    // A tap far from the corner is never a turn: it jumps if an obstacle is near and otherwise
    // only makes the tap sound. While the tutorial shows, this test is skipped and the tap goes on
    // to turn.
    if (state.distance > JUMP_REQUEST_FROM && !intro.isShowingTutorial) {
        if (ObstacleAhead(from, JUMP_REQUEST_REACH)) Jump();
        return;
    }
    state.justRessurected = false;
    if (TrajectoryRecorder* trail = Game::trajectory()) trail->AddPoint(p.position());

    // With a half-depth of 0.5 the window is 0.75 on both sides of the corner: a tap at 1.2 drops
    // the player, one at -0.4 turns it. Before the tutorial is done, a tap outside the window
    // still turns.
    const float window = TURN_WINDOW * size.z;
    if ((state.distance > window || state.distance < -window) && TutorialDone()) {
        const float to = std::min(std::max(p.localPosition().x + size.z, 0.0f), from.length());
        AddSpill(from, to - paint.lastSpillXpos, 0.0f, 0.0f);
        const std::size_t next = static_cast<std::size_t>(state.closestRope) + 1;
        // The player falls towards the next segment, or stays with the current one when the path
        // has none after it.
        settings.player->Drop(next < state.ropePool.size() ? *state.ropePool[next] : from);
        return;
    }

    // The closest segment is looked up again after this call. The reference to the old segment is
    // still used further down, so that segment must stay alive through the extension.
    ExtendOnTurn();
    RopeBase& seg = *GetClosestRope();
    // Reparenting comes first: only then does a zero local rotation line the player up with the
    // new segment, and local x count along it.
    p.SetParent(&seg.node(), true);
    p.SetLocalRotation(platform::QUATERNION_IDENTITY);
    settings.player->OnTurn(seg.node().eulerAngles());
    int i = 0;
    for (Obstacle* obstacle : seg.childObstacles()) {
        // The counter includes still obstacles, so a moving one in the second place gets 3 even if
        // the first stands still.
        if (obstacle->canMove) obstacle->StartMoving(static_cast<float>(i + 2));
        ++i;
    }
    for (platform::Node* pillar : seg.childCubes())
        if (pillar->CompareTag(MOVING_PILLAR_TAG)) seg.StartRoutine(seg.MovePillar(pillar));

    // The old segment is closed before lastSpillXpos returns to zero, because the value is a local
    // x on that segment. The drip and strip after it belong to the new one.
    AddSpill(from, from.length() - paint.lastSpillXpos, 0.0f, 0.0f);
    paint.lastSpillXpos = 0.0f;
    AddSpill(seg, 0.0f, 0.0f, 0.0f);
    // The strip starts half the segment's depth before its origin, so the paint also covers the
    // corner.
    AddNewPaint(seg, -0.5f * seg.meshSize().z);

    Game::SetScore(Game::score() + (endless ? 1 : -1));
    if (from.score == MUSIC_LAYER_2_SCORE && sound) sound->FadeLayerIn(MUSIC_LAYER_2, MUSIC_FADE_SPEED);
    from.SetPaintedRopeScale(from.length(), true);
}

void Controller::Jump() {
    if (!settings.player || state.ropePool.empty()) return;
    RopeBase& seg = *GetClosestRope();
    const float x = PlayerNode().localPosition().x;
    // Written as a negated test so that a zero or NaN length is refused before the division. On a
    // segment of length 10, a player at 8.5 gives 0.85 and may not jump.
    if (!(seg.length() > 0.0f) || x / seg.length() > LATEST_JUMP) return;
    if (state.isJumping) {
        // A tap in the air is remembered and acted on at landing by ProcessJumping, except in the
        // tutorial and intro.
        if (!TutorialOrIntro()) state.waitingForJumpAgain = true;
        return;
    }
    state.postJumping = true;
    // Two timers run from here: jumpTimer drives the height and postJumpTimer the squash of the
    // mesh, which may outlast the flight.
    state.jumpTimer = 0.0f;
    state.postJumpTimer = 0.0f;
    state.isJumping = true;
    if (SoundManager* sound = Game::sound()) {
        sound->Play(sound->jump, 1.0f);
        sound->PauseSlide();
    }
    state.waitingForJumpAgain = false;
    // No strip grows in the air: a drip closes the paint up to the player's front.
    AddSpill(seg, x + PlayerMeshSize().x - paint.lastSpillXpos, 0.0f, 0.0f);
}

void Controller::JumpIfNeeded() {
    if (!settings.player || state.ropePool.empty()) return;
    // Goes through Turn, not Jump, so the same distance rules apply as for a player's tap.
    if (ObstacleAhead(*GetClosestRope(), JUMP_IF_NEEDED_REACH)) Turn();
}

glm::vec3 Controller::ProcessJumping(float x, float y, float z) {
    // Only y is changed here; x and z come back as given, and the caller applies the result to the
    // player.
    const float dt = engine().clock().deltaTime();
    const glm::vec3 size = PlayerMeshSize();
    // The height curve is read from 0 to 1, so a flight lasts about 1 / jumpSpeed seconds. The
    // player's resting height is added to the curve's value.
    if (state.isJumping && state.jumpTimer <= 1.0f) {
        y = settings.jumpCurve.Evaluate(state.jumpTimer) + size.y;
        state.jumpTimer += dt * settings.jumpSpeed;
    } else if (state.isJumping) {
        // The landing; the player is at its resting height this frame.
        platform::Node& p = PlayerNode();
        // Drips resume at the player's rear edge, so the stretch flown over stays bare.
        paint.lastSpillXpos = p.localPosition().x - size.x;
        // Infinity tells AddNewPaint to start the strip at the player's rear edge instead of a
        // given x.
        AddNewPaint(*GetClosestRope(), platform::INFINITY_F);
        PlayAt(settings.turnSplash, p.position());
        // Must be cleared before the Jump below, which would otherwise take itself for a tap in
        // the air and only note another request.
        state.isJumping = false;
        if (SoundManager* sound = Game::sound()) sound->PlaySlide();
        if (state.waitingForJumpAgain && state.lastRope && ObstacleAhead(*state.lastRope, JUMP_AGAIN_REACH))
            Jump();
    }
    if (state.postJumping) {
        if (state.postJumpTimer <= state.jumpCurveLastKey) {
            // Wider by as much as it is lower: a curve value of 0.2 gives scales of 1.2, 0.8 and
            // 1.2, and 0 is the normal shape.
            const float a = settings.jumpScaleCurve.Evaluate(state.postJumpTimer);
            if (settings.player && settings.player->meshContainer)
                settings.player->meshContainer->SetLocalScale(glm::vec3(1.0f + a, 1.0f - a, 1.0f + a));
            state.postJumpTimer += dt * settings.jumpSpeed;
        } else {
            state.postJumping = false;
        }
    }
    return glm::vec3(x, y, z);
}

// ---------------------------------------------------------------- death, coins, records

void Controller::Kill(bool explode) {
    if (!settings.player) return;
    state.lastRope = GetClosestRope();
    settings.player->Kill(explode);
    camera.camIsShaking = true;
    // The picture is taken half a second after the death, not in the frame of the hit.
    Invoke("TakeScreenshot", SCREENSHOT_DELAY, [this] { TakeScreenshot(); });
    StopRecording();
}

void Controller::StopRecording() {
    // The resurrection switches the recording on again.
    if (TrajectoryRecorder* trail = Game::trajectory()) trail->IsRecording = false;
}

void Controller::PickCoin(Coin& c) {
    PlayAt(settings.coinSplash, c.node().position());
    c.Explode();
    const int lives = HeldLives();
    // The coin bursts in any case, but with two or more lives held neither the count nor the next
    // coin's score changes.
    if (lives > LIFE_COIN_CAP) return;
    if (Game::instance()) Game::SetLives(lives + 1);
    // Moves the next life coin on from the present score; PlaceLife waits for a segment with
    // exactly this score.
    state.firstLife = Game::score() + engine().random().Range(LIFE_SPACING_MIN, LIFE_SPACING_MAX);
}

void Controller::OnNewRecord(int record) {
    // A record of 0 is not reported.
    if (record != 0) Game::ScoreNewRecord(record);
}

void Controller::TakeScreenshot() {
    Game::TakeScreenshot();
}

// ---------------------------------------------------------------- queries

bool Controller::TouchBegan() const {
    const platform::Input& input = engine().input();
    // Mouse and touch are merged into one answer, so several touches starting in the same frame
    // count as one tap.
    if (input.GetMouseButtonDown(0)) return true;
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == platform::TouchPhase::Began) return true;
    return false;
}

bool Controller::ObstacleAhead(const RopeBase& seg, float within) const {
    if (!settings.player) return false;
    // The player's world position is converted into the given segment's space, so the segment need
    // not be the player's parent.
    return seg.IsCloseToObstacle(seg.node().InverseTransformPoint(PlayerNode().position()), within);
}

float Controller::CurrentDistance() const {
    const RopeBase* seg = GetClosestRope();
    if (!seg || !settings.player) return 0.0f;
    // Positive before the corner and negative past it: with the corner at 10 and the player at
    // 10.4 the result is -0.4. A segment without an out point uses its length.
    const float corner = seg->outPoint() ? seg->outPoint()->localPosition().x : seg->length();
    return corner - PlayerNode().localPosition().x;
}

bool Controller::TutorialDone() const {
    // Endless mode counts as done. In a level without a game instance the answer is false, which
    // keeps overruns and obstacle hits from killing.
    return endlessMode() || (Game::instance() && Game::userData().completedTutorial);
}
