// The player's life on and off the path: set-up, the fall, the death, the rewind and the lives rule.
#include "actors/Player.h"

#include <string_view>

#include "actors/PlayerRun.h"

#include "actors/RopeBase.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "services/SoundManager.h"

namespace {
// A player without a box collider still needs a size for the turn tolerance.
constexpr glm::vec3 FALLBACK_HALF_SIZE{0.5f, 0.5f, 0.5f};
constexpr std::string_view GROUND_LAYER = "Ground";
// These names are the keys shared by Invoke and CancelInvoke; Prepare can cancel a pending call
// only while both use the same one.
constexpr const char* BLOW_UP = "BlowUp";
constexpr const char* END_GAME = "EndGame";

// The instance is tested first, so without a hub the answer is false and the user data is never
// read.
bool EndlessMode() {
    return Game::instance() && Game::userData().endlessMode;
}

int Lives() {
    return Game::lives();
}

// Through the hub, which never stores below 0 and saves.
void SetLives(int value) {
    if (Game::instance()) Game::SetLives(value);
}

void PlayEffect(platform::ParticleSystem* effect, const glm::vec3& at) {
    if (!effect || !effect->nodePtr()) return;
    effect->node().SetPosition(at);
    effect->Play();
}

// Both signs are equally likely: size 300 with a draw of 0.2 gives -300, with 0.7 it gives 300.
float Signed(platform::Random& random, float size) {
    return random.Value01() < 0.5f ? -size : size;
}
} // namespace

Player::Player() {
    dropPositions.reserve(MAX_DROP_POSES);
}

// Must run before the player is used: Drop and Kill work on the body and controller cached here,
// and quietly skip those steps while they are null.
void Player::Init(PlayerRun* controller) {
    m_controller = controller;
    m_body = node().GetComponent<platform::Rigidbody>();
    m_transform = &node();
    m_dead = false;
    auto* box = node().GetComponentInChildren<platform::BoxCollider>(true);
    if (box) {
        m_meshSize = box->bounds().extents;
    } else {
        platform::LogError("Player '%s': no box collider; its size is taken as a unit cube",
                           node().name().c_str());
        m_meshSize = FALLBACK_HALF_SIZE;
    }
    particleTrail = node().GetComponentInChildren<platform::ParticleSystem>(true);
    // A copy does not keep its template's capacity.
    dropPositions.reserve(MAX_DROP_POSES);
    if (!m_body) platform::LogError("Player '%s': no physics body; it cannot fall", node().name().c_str());
}

// Readies the player for another life by clearing both flags, since Drop and Kill refuse to act
// while theirs is set.
void Player::Prepare() {
    if (particleTrail) particleTrail->node().SetActive(false);
    if (m_body) m_body->SetKinematic(true);
    m_dead = false;
    m_dropped = false;
    // What a previous fall or death still had scheduled must not reach the player made alive again.
    CancelInvoke(BLOW_UP);
    // Left pending, this call would end the run of a player already back on the path.
    CancelInvoke(END_GAME);
    ShowMesh(true);
    if (meshContainer) meshContainer->SetLocalScale(glm::vec3(1.0f));
    dropPositions.clear();
    // The trail starts empty.
    if (particleTrail) particleTrail->node().SetActive(true);
}

void Player::OnTurn(const glm::vec3& /*rotation*/) {}

// Only touching the ground layer kills here; other contacts are ignored. The landing point
// replaces the deathPoint that Drop stored.
void Player::OnCollisionEnter(const platform::Collision& collision) {
    if (m_dead || !collision.collider) return;
    if (platform::Layers::LayerToName(collision.collider->node().layer()) != GROUND_LAYER) return;
    deathPoint = Transform().position();
    Kill(true);
}

void Player::Drop(RopeBase& next) {
    if (m_dropped || m_dead) return;
    SoundManager* sound = Game::sound();
    if (sound) sound->PauseSlide();
    if (m_body) {
        // Physics has to own the body before the push and the torque, because a kinematic body
        // doesn't respond to forces.
        m_body->SetKinematic(false);
        m_body->AddForce(next.node().right() * DROP_PUSH, platform::ForceMode::Force);
        platform::Random& random = engine().random();
        glm::vec3 torque;
        for (int i = 0; i < 3; ++i)
            torque[i] = Signed(random, random.Range(TORQUE_MIN, TORQUE_MAX));
        m_body->AddTorque(torque, platform::ForceMode::Force);
    }
    m_dropped = true;
    if (sound) sound->Play(sound->fallIntoPit, 1.0f);
    // Covers a fall that never meets the ground. If a landing has already killed the player, Kill
    // returns early and this call changes nothing.
    Invoke(BLOW_UP, BLOW_UP_DELAY, [this] { BlowUp(); });
    StartRoutine(RecordPos(this));
    deathPoint = Transform().position();
    if (m_controller) m_controller->StopRecording();
}

platform::Routine Player::RecordPos(Player* self) {
    self->dropPositions.clear();
    while (!self->m_dead) {
        // At one pose per 0.1 s, 32 poses cover about 3.2 s of falling. Past that the earliest
        // poses are kept and later ones dropped.
        if (static_cast<int>(self->dropPositions.size()) < MAX_DROP_POSES) {
            const platform::Node& n = self->Transform();
            self->dropPositions.push_back(PosData{n.position(), n.eulerAngles()});
        } else if (!self->m_posesFullLogged) {
            self->m_posesFullLogged = true;
            platform::LogWarning("Player: a fall of more than %d poses; the rest is not rewound",
                                 MAX_DROP_POSES);
        }
        co_await platform::WaitForSeconds{RECORD_INTERVAL};
    }
}

void Player::BlowUp() {
    Kill(true);
}

void Player::Kill(bool /*explode*/) {
    // A landing and the delayed blow-up can both arrive for one fall; this check keeps the second
    // from costing another life.
    if (m_dead) return;
    SoundManager* sound = Game::sound();
    if (sound) sound->PauseSlide();
    Game::HapticHeavy();
    // Holds the body where it died, so physics doesn't pull against the rewind that moves the
    // node.
    if (m_body) m_body->SetKinematic(true);
    ShowMesh(false);
    if (m_controller) PlayEffect(m_controller->KillSplash(), Transform().position());
    // Also ends RecordPos, which tests this flag each time it wakes.
    m_dead = true;
    if (sound) sound->Play(sound->death, 1.0f);
    SpendLifeOrEnd();
}

void Player::SpendLifeOrEnd() {
    const int lives = Lives();
    // Endless mode with 2 lives rewinds and stores 1. Endless mode with 0 lives ends the run, and
    // so does normal mode with 3, though that still stores 2.
    if (EndlessMode() && lives >= 1) {
        PlayerRun* controller = m_controller;
        // The hub is not told: the rewind ends in the controller's resurrection.
        StartRoutine(Rewinding(this, [controller] {
            if (controller)
                controller->Ressurect();
            else
                platform::LogError("Player: no run controller to resurrect the player");
        }));
        SetLives(lives - 1);
        return;
    }
    SetLives(lives - 1);
    Invoke(END_GAME, END_GAME_DELAY, [this] { EndGame(); });
}

void Player::EndGame() {
    Game::KillPlayer();
}

void Player::Revive() {
    Game::Continue(0);
}

void Player::Rewind(Action callback) {
    StartRoutine(Rewinding(this, std::move(callback)));
}

// Walks the poses from newest to oldest, using the list up as it goes. Each takes about 0.2 s, so
// ten poses from a one-second fall need about two seconds. With no poses the player stays put and
// the callback runs at once.
platform::Routine Player::Rewinding(Player* self, Action callback) {
    if (self->m_controller && self->m_controller->Glitch()) self->m_controller->Glitch()->SetActive(true);
    self->ShowMesh(true);
    platform::Node& n = self->Transform();
    while (!self->dropPositions.empty()) {
        const PosData target = self->dropPositions.back();
        // Each leg starts from where the node actually is, so stopping short of a pose causes no
        // jump. With frames of 0.03 s, t grows by 0.15: the last step shown is 0.9, and the next
        // leg sets off from there.
        const glm::vec3 startPos = n.position();
        const glm::quat startRot = n.rotation();
        const glm::quat targetRot = platform::Euler(target.euler);
        float t = 0.0f;
        // No final snap: the last step shown is the one at the last t <= 1.
        while (t <= 1.0f) {
            n.SetPosition(platform::Lerp(startPos, target.pos, t));
            n.SetRotation(platform::Nlerp(startRot, targetRot, t));
            co_await platform::NextFrame{};
            t += self->engine().clock().deltaTime() * REWIND_SPEED;
        }
        self->dropPositions.pop_back();
    }
    if (callback) callback();
}

void Player::BeforeTeleport() {
    if (particleTrail) particleTrail->Stop();
}

void Player::AfterTeleport() {
    if (particleTrail) particleTrail->Play();
}

void Player::ShowMesh(bool show) {
    if (mesh) mesh->SetActive(show);
}

// Falls back to the component's own node until Init has cached it.
platform::Node& Player::Transform() const {
    return m_transform ? *m_transform : node();
}

// Moves the scene pointers to the clone's own objects, so hiding or squashing it leaves the
// template alone. The body and node caches aren't remapped; Init fills them for each copy.
void Player::OnCloned(const platform::CloneMap& map) {
    mesh = map.Remap(mesh);
    meshContainer = map.Remap(meshContainer);
    particleTrail = map.Remap(particleTrail);
}
