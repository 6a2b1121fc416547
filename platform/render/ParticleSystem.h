// A particle emitter: emission settings, bursts and a fixed pool of particles simulated once per frame.
//
// The pool is sized when the component is made (or by SetCapacity at start-up); emitting, simulating and
// clearing never allocate. Particles live in world space by default, so a moving emitter leaves a trail.
// The renderer draws each live particle as `mesh` with `material`, tinted by the particle's colour.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/base/Random.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Material;

// A draw in [min, max], both ends included.
struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
};

// `count` particles at once, `time` seconds after Play (and again at that time of every loop).
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// Where new particles start and which way they fly: a sphere (every way), its upper half, or a cone around
// the emitter's up axis.
enum class ParticleShape { Sphere, Hemisphere, Cone };

struct ParticleSettings {
    static constexpr int MAX_BURSTS = 4;
    static constexpr int MAX_COLORS = 6;

    // Seconds of one emission cycle.
    float duration = 1.0f;
    bool looping = false;
    // Starts playing whenever the node becomes active.
    bool playOnAwake = false;
    // Real time keeps an effect going while the game is paused.
    bool useUnscaledTime = false;
    // False: particles move with the emitter (positions are in the node's frame).
    bool worldSpace = true;

    ParticleRange startLifetime{1.0f, 1.0f};
    ParticleRange startSpeed{1.0f, 1.0f};
    ParticleRange startSize{0.2f, 0.2f};
    // Degrees per second about a random axis.
    ParticleRange startSpin{0.0f, 0.0f};
    // Each new particle takes one of these at random.
    std::array<Color, MAX_COLORS> startColors{Color(1.0f, 1.0f, 1.0f, 1.0f)};
    int startColorCount = 1;
    // Times the world's gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    // Share of the velocity lost per second.
    float drag = 0.0f;

    // Particles per second while emitting, and per unit the emitter moves.
    float rateOverTime = 0.0f;
    float rateOverDistance = 0.0f;
    std::array<ParticleBurst, MAX_BURSTS> bursts{};
    int burstCount = 0;

    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0.0f;
    // Half-angle of the cone in degrees.
    float coneAngle = 25.0f;

    // Over a particle's life its start colour is multiplied by a blend from the first to the second colour,
    // and its start size by a blend from the first to the second factor.
    Color colorOverLifetimeStart{1.0f, 1.0f, 1.0f, 1.0f};
    Color colorOverLifetimeEnd{1.0f, 1.0f, 1.0f, 1.0f};
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 1.0f;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
    // Degrees per second.
    float spinSpeed = 0.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 0.2f;
    // Current size and colour, for the renderer.
    float size = 0.2f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class ParticleSystem : public Cloneable<ParticleSystem, Behaviour> {
public:
    static constexpr int DEFAULT_CAPACITY = 64;
    static constexpr int MAX_CAPACITY = 4096;
    // An emitter that moves farther than this in one frame jumped (a teleport): no trail along the jump.
    static constexpr float JUMP_DISTANCE = 5.0f;

    ParticleSystem() : ParticleSystem(DEFAULT_CAPACITY) {}
    explicit ParticleSystem(int capacity);
    // A copy has the settings and the capacity, no particles, and is not playing.
    ParticleSystem(const ParticleSystem& other);

    ParticleSettings settings;

    // ---- drawing ----
    MeshKind mesh = MeshKind::Quad;
    std::string customMesh;
    // Shared; the particle colour tints it.
    Material* material = nullptr;
    // Quads turn to face the camera; false keeps each particle's own rotation (confetti flakes).
    bool billboard = true;
    bool castShadows = false;
    int sortingOrder = 0;

    int capacity() const { return static_cast<int>(m_particles.size()); }
    // Start-up only: resizes the pool (allocates) and removes every particle. Clamped to 1..MAX_CAPACITY.
    void SetCapacity(int capacity);
    // Reseeds the emitter's own random source (each system has one, so effects never shift the game's).
    void SetSeed(std::uint64_t seed) { m_random.Seed(seed); }

    // Restarts the emission cycle from time 0 with every burst armed; particles already out stay.
    void Play();
    // Stops emitting; particles already out live on until they expire or Clear.
    void Stop();
    // Removes every particle at once.
    void Clear() { m_count = 0; }
    // Emits that many particles at once, whether or not the system is playing; what does not fit in the
    // pool is dropped.
    void Emit(int count);
    // One step of `dt` seconds: age, move and expire particles, then emit what the cycle calls for.
    void Simulate(float dt);

    // From Play until Stop, or until a one-shot cycle has ended and its last particle expired.
    bool isPlaying() const { return m_isPlaying; }
    bool isEmitting() const { return m_isEmitting; }
    int particleCount() const { return m_count; }
    // Seconds into the current emission cycle.
    float time() const { return m_time; }
    std::span<const Particle> particles() const {
        return {m_particles.data(), static_cast<std::size_t>(m_count)};
    }

    void OnEnable() override;
    void OnDisable() override;
    // Simulates after every Update, so an effect played this frame shows this frame.
    void LateUpdate() override;

private:
    // Emitter pose in the space particles live in.
    glm::vec3 EmitterPosition() const;
    glm::quat EmitterRotation() const;
    void EmitAt(int count, const glm::vec3& from, const glm::vec3& to);
    void Spawn(Particle& p, const glm::vec3& origin, const glm::quat& rotation);
    glm::vec3 ShapeDirection();
    void Age(float dt);
    void EmitCycle(float dt);
    float Draw(const ParticleRange& range) { return m_random.Range(range.min, range.max); }

    std::vector<Particle> m_particles;
    int m_count = 0;
    bool m_isPlaying = false;
    bool m_isEmitting = false;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;
    glm::vec3 m_lastEmitterPosition{0.0f};
    std::array<bool, ParticleSettings::MAX_BURSTS> m_burstFired{};
    Random m_random;
};

} // namespace platform
