// Particle emission and simulation over a fixed pool: bursts, rates over time and distance, gravity, drag,
// spin, and colour and size over a particle's life.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

constexpr glm::vec3 GRAVITY{0.0f, -9.81f, 0.0f};

// Each system gets its own seed in creation order, so a run with the same set-up looks the same.
std::uint64_t NextSeed() {
    // Copies take a seed too, so making or cloning one more system shifts the seeds of all systems
    // created after it.
    static std::uint64_t counter = 0x5EED;
    return ++counter;
}

int ClampCapacity(int capacity) {
    // The result sizes a vector through a cast to size_t, where a negative number would turn into
    // a huge one.
    if (capacity < 1 || capacity > ParticleSystem::MAX_CAPACITY) {
        LogWarning("ParticleSystem: capacity %d is out of 1..%d; clamped", capacity,
                   ParticleSystem::MAX_CAPACITY);
        return std::clamp(capacity, 1, ParticleSystem::MAX_CAPACITY);
    }
    return capacity;
}

const char* NameOf(const Component& c) {
    return c.nodePtr() ? c.node().name().c_str() : "(detached)";
}

} // namespace

ParticleSystem::ParticleSystem(int capacity)
    : m_particles(static_cast<std::size_t>(ClampCapacity(capacity))) {
    m_random.Seed(NextSeed());
}

// Fields are copied by hand, so a new public field outside settings must be added to this list.
// Playback state is left at its defaults, and only the size of the pool is taken over.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other), settings(other.settings), mesh(other.mesh), customMesh(other.customMesh),
      material(other.material), billboard(other.billboard), castShadows(other.castShadows),
      sortingOrder(other.sortingOrder), m_particles(other.m_particles.size()) {
    m_random.Seed(NextSeed());
}

void ParticleSystem::SetCapacity(int capacity) {
    m_particles.assign(static_cast<std::size_t>(ClampCapacity(capacity)), Particle{});
    m_count = 0;
}

void ParticleSystem::Play() {
    m_isPlaying = true;
    m_isEmitting = true;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    m_burstFired.fill(false);
    // Starting from the current position keeps movement made before Play from counting towards
    // rateOverDistance.
    m_lastEmitterPosition = nodePtr() ? node().position() : glm::vec3(0.0f);
}

void ParticleSystem::Stop() {
    m_isPlaying = false;
    m_isEmitting = false;
}

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        LogWarning("ParticleSystem '%s': Emit(%d) ignored, the count must not be negative", NameOf(*this),
                   count);
        return;
    }
    const glm::vec3 at = EmitterPosition();
    EmitAt(count, at, at);
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Hiding an effect ends it: a later activation starts from nothing.
    Stop();
    Clear();
}

void ParticleSystem::LateUpdate() {
    const Clock& clock = engine().clock();
    Simulate(settings.useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Ageing comes before emission, so a particle emitted in this step is first shown at its spawn
    // position with age 0 and starts moving in the next step. Ageing also runs when the system is
    // stopped, which lets leftover particles finish.
    Age(dt);
    if (m_isEmitting) EmitCycle(dt);
    // A one-shot effect is over once its cycle ended and its last particle is gone.
    if (m_isPlaying && !m_isEmitting && m_count == 0) m_isPlaying = false;
}

void ParticleSystem::Age(float dt) {
    // With drag 2 a step of 0.1 s keeps 0.8 of the velocity. A step of 0.6 s would give -0.2 and
    // reverse the motion, hence the floor at 0.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    const glm::vec3 fall = GRAVITY * settings.gravityModifier * dt;
    int i = 0;
    while (i < m_count) {
        Particle& p = m_particles[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter: the last live particle takes the slot.
            p = m_particles[static_cast<std::size_t>(--m_count)];
            // The index stays put because the particle moved into this slot has not been aged in
            // this step yet.
            continue;
        }
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
        if (p.spinSpeed != 0.0f) p.rotation = AngleAxis(p.spinSpeed * dt, p.spinAxis) * p.rotation;
        const float t = p.age / p.lifetime;
        // With a start size of 0.2 and factors 1 to 0, a particle a quarter through its life has
        // size 0.15. Blending from startSize rather than from the last size keeps the result
        // independent of the number of steps.
        p.size = p.startSize * Lerp(settings.sizeOverLifetimeStart, settings.sizeOverLifetimeEnd, t);
        const Color tint = Color::Lerp(settings.colorOverLifetimeStart, settings.colorOverLifetimeEnd, t);
        p.color = Color(p.startColor.r * tint.r, p.startColor.g * tint.g, p.startColor.b * tint.b,
                        p.startColor.a * tint.a);
        ++i;
    }
}

void ParticleSystem::EmitCycle(float dt) {
    m_time += dt;
    const int bursts = std::clamp(settings.burstCount, 0, ParticleSettings::MAX_BURSTS);
    for (int b = 0; b < bursts; ++b) {
        const ParticleBurst& burst = settings.bursts[static_cast<std::size_t>(b)];
        // A burst fires in the first step that reaches its time; the flag holds it back until the
        // cycle wraps or Play is called.
        if (m_burstFired[static_cast<std::size_t>(b)] || burst.time > m_time) continue;
        m_burstFired[static_cast<std::size_t>(b)] = true;
        Emit(burst.count);
    }

    const glm::vec3 previous = m_lastEmitterPosition;
    // The world position is used even when particles live in the node's frame, where
    // EmitterPosition would stay at zero and no distance would be measured.
    const glm::vec3 worldNow = nodePtr() ? node().position() : glm::vec3(0.0f);
    m_lastEmitterPosition = worldNow;
    float moved = glm::length(worldNow - previous);
    if (moved > JUMP_DISTANCE) moved = 0.0f;
    // The fraction is carried between steps so low rates still emit. At 30 per second and steps of
    // 0.02 s the carry goes 0.6, then 1.2, which emits one particle and keeps 0.2.
    m_rateCarry += settings.rateOverTime * dt + settings.rateOverDistance * moved;
    if (m_rateCarry >= 1.0f) {
        const int n = static_cast<int>(m_rateCarry);
        m_rateCarry -= static_cast<float>(n);
        // Spread along the way a world-space emitter moved this frame, so a fast trail has no gaps.
        const glm::vec3 to = EmitterPosition();
        EmitAt(n, settings.worldSpace && moved > 0.0f ? previous : to, to);
    }

    const float duration = std::max(settings.duration, 0.001f);
    if (m_time < duration) return;
    if (settings.looping) {
        // The overshoot is kept so loops do not drift: with a duration of 1, a time of 1.03
        // becomes 0.03. The bursts armed here are tested from the next step on.
        m_time = std::fmod(m_time, duration);
        m_burstFired.fill(false);
    } else {
        m_isEmitting = false;
    }
}

glm::vec3 ParticleSystem::EmitterPosition() const {
    if (!settings.worldSpace || !nodePtr()) return glm::vec3(0.0f);
    return node().position();
}

glm::quat ParticleSystem::EmitterRotation() const {
    if (!settings.worldSpace || !nodePtr()) return QUATERNION_IDENTITY;
    return node().rotation();
}

void ParticleSystem::EmitAt(int count, const glm::vec3& from, const glm::vec3& to) {
    const int room = capacity() - m_count;
    // Spacing below uses the reduced number, so when the pool is nearly full the particles that
    // fit still cover the whole way.
    const int n = std::min(count, room);
    const glm::quat rotation = EmitterRotation();
    for (int k = 0; k < n; ++k) {
        // Four particles land at 0.25, 0.5, 0.75 and 1 of the way. The start is left out because
        // it is where the previous step's path ended.
        const float along = n > 1 ? static_cast<float>(k + 1) / static_cast<float>(n) : 1.0f;
        Spawn(m_particles[static_cast<std::size_t>(m_count++)], from + (to - from) * along, rotation);
    }
}

// The slot may still hold an expired particle, so every field of Particle has to be set here. The
// order of the random draws matters too: changing it alters how an effect looks for a given seed.
void ParticleSystem::Spawn(Particle& p, const glm::vec3& origin, const glm::quat& rotation) {
    const glm::vec3 dir = ShapeDirection();
    glm::vec3 offset;
    if (settings.shape == ParticleShape::Cone) {
        const glm::vec2 disc = m_random.InsideUnitCircle() * settings.radius;
        offset = glm::vec3(disc.x, 0.0f, disc.y);
    } else {
        // The offset lies along the flight direction, so particles of a sphere or hemisphere fly
        // straight away from the centre.
        offset = dir * (settings.radius * m_random.Value());
    }
    p.position = origin + rotation * offset;
    p.velocity = rotation * dir * Draw(settings.startSpeed);
    p.rotation = QUATERNION_IDENTITY;
    p.spinAxis = m_random.OnUnitSphere();
    p.spinSpeed = Draw(settings.startSpin);
    p.age = 0.0f;
    // Age divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(Draw(settings.startLifetime), 0.001f);
    p.startSize = Draw(settings.startSize);
    // Size and colour get their values for the start of life here, since Age does not touch the
    // particle before it is first drawn.
    p.size = p.startSize * settings.sizeOverLifetimeStart;
    // A count of 0 still uses the first colour, and a count above 6 stays within the array.
    const int colors = std::clamp(settings.startColorCount, 1, ParticleSettings::MAX_COLORS);
    p.startColor = settings.startColors[static_cast<std::size_t>(m_random.Range(0, colors))];
    const Color& tint = settings.colorOverLifetimeStart;
    p.color = Color(p.startColor.r * tint.r, p.startColor.g * tint.g, p.startColor.b * tint.b,
                    p.startColor.a * tint.a);
}

glm::vec3 ParticleSystem::ShapeDirection() {
    switch (settings.shape) {
    case ParticleShape::Hemisphere: {
        glm::vec3 d = m_random.OnUnitSphere();
        // Mirroring the lower half upwards gives a hemisphere without rejecting and redrawing.
        d.y = std::fabs(d.y);
        return d;
    }
    case ParticleShape::Cone: {
        // Uniform over the cap of the unit sphere around +Y within the half-angle.
        const float cosMax = std::cos(Clamp(settings.coneAngle, 0.0f, 180.0f) * DEG2RAD);
        // Drawing the cosine evenly, not the angle, avoids crowding at the axis, because a band's
        // area on a sphere depends only on its height. A half-angle of 0 gives straight up, 90 the
        // upper half and 180 the full sphere.
        const float cosT = m_random.Range(cosMax, 1.0f);
        // Rounding could push the difference slightly below zero, and the square root would then
        // be NaN.
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = m_random.Range(0.0f, 2.0f * PI);
        return glm::vec3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
    }
    case ParticleShape::Sphere:
    default:
        return m_random.OnUnitSphere();
    }
}

} // namespace platform
