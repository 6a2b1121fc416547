// The effects: particle systems emitting and bursting within their pool, ending and stopping, simulated in
// scaled or real time, and the effect wrapper that plays them at a position.
#include <algorithm>
#include <ostream>
#include <string>

#include "actors/ParticleEffect.h"
#include "platform/render/ParticleSystem.h"
#include "tests/actors/ActorKit.h"
#include "tests/support/AllocationCount.h"

using testsupport::AllocationCount;

namespace actors_test {
namespace {

using platform::ParticleSettings;
using platform::ParticleSystem;

// Drives a particle system through simulated frames and checks how many particles are out, where
// they are and whether the system still counts as playing. Make builds a system on a scene node
// with a short cycle, motionless particles and a fixed life, so expected counts can be worked out
// by hand. Play only arms a system: its bursts and rates produce particles as frames run, while
// Emit adds them at once. The later tests reach the same system through the effect wrapper, which
// first moves the system's node to the requested position. Settings are changed before Play, and
// the scene owns the nodes and systems used here.
class EffectTest : public ActorTest {
protected:
    // A one-shot system on an active node: a burst of `burst` at time 0, particles living `life` seconds.
    ParticleSystem& Make(int capacity, int burst = 0, float life = 10.0f) {
        // The reference returned stays valid only as long as the scene keeps this node.
        platform::Node* n = engine.scene().CreateNode("Effect");
        ParticleSystem* ps = n->AddComponent<ParticleSystem>(capacity);
        ParticleSettings& s = ps->settings;
        s.duration = 0.5f;
        // Equal ends of the range take the randomness out, so expiry times and positions are
        // exact.
        s.startLifetime = {life, life};
        s.startSpeed = {0.0f, 0.0f};
        // Without a burst the list is left alone, so particles can come only from Emit or from a
        // rate the test sets.
        if (burst > 0) {
            s.bursts[0] = {0.0f, burst};
            s.burstCount = 1;
        }
        return *ps;
    }
};

// One row of the pool test: a burst of `burst`, then Emit(emit), must leave `expected` particles
// out, which is their sum capped at `capacity`, with a negative emit counting as zero.
struct Emission {
    const char* name;
    int capacity;
    int burst;
    int emit;
    int expected;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Emission& e, std::ostream* os) {
    *os << e.name;
}

class EmissionTest : public EffectTest, public ::testing::WithParamInterface<Emission> {};

TEST_P(EmissionTest, NeverExceedsThePool) {
    const Emission& e = GetParam();
    ParticleSystem& ps = Make(e.capacity, e.burst);
    ps.Play();
    // The burst at time 0 comes out in the first frame, not in Play, so it must run before Emit
    // for the two to compete for the pool.
    Frames(1);
    ps.Emit(e.emit);
    EXPECT_EQ(ps.particleCount(), e.expected);
    EXPECT_EQ(static_cast<int>(ps.particles().size()), e.expected);
}

// BurstFills asks for 25 from a pool of 10 and gets 10. EmitOnTop gives 4 + 3 = 7, and
// EmitOverflows would give 4 + 30 = 34 but stops at 10. Emitting -5 leaves the 4 of the burst
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Counts, EmissionTest,
    ::testing::Values(Emission{"BurstFits", 10, 4, 0, 4}, Emission{"BurstFills", 10, 25, 0, 10},
                      Emission{"EmitOnTop", 10, 4, 3, 7}, Emission{"EmitOverflows", 10, 4, 30, 10},
                      Emission{"NegativeIgnored", 10, 4, -5, 4}),
    [](const ::testing::TestParamInfo<Emission>& info) { return std::string(info.param.name); });

TEST_F(EffectTest, EmitWorksWithoutPlaying) {
    ParticleSystem& ps = Make(8);
    ps.Emit(3);
    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_FALSE(ps.isPlaying());
}

// The end of emission and the end of playing are two separate moments: the cycle ends after 0.5 s,
// but the system plays on until its particles, which live 1 s, are gone.
TEST_F(EffectTest, AOneShotEndsWhenItsLastParticleExpires) {
    ParticleSystem& ps = Make(20, 5, 1.0f);
    ps.Play();
    Frames(1);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);
    // Past the cycle of 0.5 s: no more emission, the particles still out.
    Seconds(0.5f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);
    // About 1.1 s have now passed since the burst, beyond the particles' life of 1 s.
    Seconds(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

// The first five live 10 s and are still out at the second Play, which rewinds the bursts without
// clearing the pool: 5 + 5 = 10.
TEST_F(EffectTest, PlayingAgainRestartsTheBursts) {
    ParticleSystem& ps = Make(20, 5);
    ps.Play();
    Seconds(1.0f);
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(EffectTest, ALoopFiresItsBurstsEveryCycle) {
    ParticleSystem& ps = Make(50, 3);
    ps.settings.looping = true;
    ps.Play();
    // The run covers two starts of the 0.5 s cycle, hence 2 x 3 = 6; with a life of 10 s none of
    // them has expired.
    Frames(50);
    EXPECT_EQ(ps.particleCount(), 6);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(EffectTest, StopEndsEmissionAndTheParticlesOutLiveOn) {
    ParticleSystem& ps = Make(100, 0, 1.0f);
    ps.settings.looping = true;
    ps.settings.rateOverTime = 30.0f;
    ps.Play();
    Seconds(0.5f);
    // 30 per second over 0.5 s is 15, with one either way for where the frame boundaries fall.
    // None has reached its life of 1 s.
    EXPECT_NEAR(ps.particleCount(), 15, 1);
    ps.Stop();
    const int out = ps.particleCount();
    // Three frames are short enough that no particle expires, so an unchanged count shows both
    // that emission ended and that Stop removed nothing.
    Frames(3);
    EXPECT_EQ(ps.particleCount(), out);
    // After Stop the system no longer counts as playing even with particles out, unlike a one-shot
    // that runs to its end.
    EXPECT_FALSE(ps.isPlaying());
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(EffectTest, RateOverDistanceSpreadsAlongTheMoveButSkipsAJump) {
    ParticleSystem& ps = Make(100);
    ps.settings.looping = true;
    ps.settings.rateOverDistance = 5.0f;
    ps.Play();
    // Five per unit over a move of 2 units gives 10 particles, one every 0.2 units. The first lies
    // at z = 0.2 and the last at the new position, z = 2.
    ps.node().SetPosition(glm::vec3(0.0f, 0.0f, 2.0f));
    Frames(1);
    ASSERT_EQ(ps.particleCount(), 10);
    float minZ = 100.0f;
    float maxZ = -100.0f;
    for (const platform::Particle& p : ps.particles()) {
        minZ = std::min(minZ, p.position.z);
        maxZ = std::max(maxZ, p.position.z);
    }
    EXPECT_NEAR(minZ, 0.2f, 1e-4f);
    EXPECT_NEAR(maxZ, 2.0f, 1e-4f);
    // A move of twice JUMP_DISTANCE is taken as a relocation, not as travel, so it leaves no
    // particles along the way.
    ps.node().SetPosition(glm::vec3(0.0f, 0.0f, 2.0f + 2.0f * ParticleSystem::JUMP_DISTANCE));
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(EffectTest, ScaledEffectsFreezeWithTheClockAndRealTimeOnesGoOn) {
    ParticleSystem& scaled = Make(20, 5, 0.5f);
    ParticleSystem& real = Make(20, 5, 0.5f);
    real.settings.useUnscaledTime = true;
    scaled.Play();
    real.Play();
    // Both systems release their burst while the clock still runs; only then is scaled time
    // stopped.
    Frames(1);
    engine.clock().SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(scaled.particleCount(), 5);
    EXPECT_EQ(real.particleCount(), 0);
}

TEST_F(EffectTest, ParticlesFallFadeAndShrinkOverTheirLife) {
    ParticleSystem& ps = Make(4, 1, 1.0f);
    ps.settings.gravityModifier = 1.0f;
    ps.settings.startSize = {0.4f, 0.4f};
    ps.settings.colorOverLifetimeEnd = platform::Color(1.0f, 1.0f, 1.0f, 0.0f);
    ps.settings.sizeOverLifetimeEnd = 0.0f;
    ps.node().SetPosition(glm::vec3(3.0f, 5.0f, 0.0f));
    ps.Play();
    Frames(1);
    ASSERT_EQ(ps.particleCount(), 1);
    // In the frame of its birth a particle has not moved yet, so it sits exactly at the node.
    EXPECT_EQ(ps.particles()[0].position, glm::vec3(3.0f, 5.0f, 0.0f));
    Seconds(0.5f);
    const platform::Particle& p = ps.particles()[0];
    // Half a second of free fall is about 1.23 units. The bound uses only 0.4 s, about 0.78, to
    // leave room for stepping.
    EXPECT_LT(p.position.y, 5.0f - 0.5f * 9.81f * 0.4f * 0.4f);
    // Half of the 1 s life is over, so alpha is halfway from 1 to 0 and size halfway from 0.4 to
    // 0.
    EXPECT_NEAR(p.color.a, 0.5f, 0.05f);
    EXPECT_NEAR(p.size, 0.2f, 0.02f);
}

TEST_F(EffectTest, HidingAnEffectEndsItAndAPlayOnAwakeOneRestartsWhenShown) {
    ParticleSystem& ps = Make(20, 5);
    ps.settings.playOnAwake = true;
    ps.Play();
    Frames(1);
    // Hiding acts at once, with no frame needed: the particles are dropped and playing ends.
    ps.node().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.node().SetActive(true);
    // Showing the node starts playing again because of playOnAwake, but the new burst needs a
    // frame to come out.
    EXPECT_TRUE(ps.isPlaying());
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(EffectTest, ACopyHasTheSettingsButNoParticles) {
    ParticleSystem& ps = Make(12, 5);
    ps.Play();
    Frames(1);
    // The source is copied while it plays with particles out, so the copy's empty pool shows that
    // only the settings carry over.
    platform::Node* copy = engine.scene().Instantiate(ps.node());
    auto* cps = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(cps->capacity(), 12);
    EXPECT_EQ(cps->settings.bursts[0].count, 5);
    EXPECT_EQ(cps->particleCount(), 0);
    EXPECT_FALSE(cps->isPlaying());
}

TEST_F(EffectTest, PlayingAndEmittingAllocateNothing) {
    ParticleSystem& ps = Make(200, 50, 0.3f);
    ps.settings.looping = true;
    ps.settings.rateOverTime = 100.0f;
    ps.settings.startSpin = {90.0f, 180.0f};
    ps.settings.gravityModifier = 1.0f;
    ParticleEffect effect(&ps);
    // Counting starts after the system and the wrapper are built, since construction may allocate;
    // from here on playing, emitting, simulating and Reset must not.
    AllocationCount count;
    for (int k = 0; k < 120; ++k) {
        // Over the 120 frames the effect is played six times and emitted into four times, with
        // particles expiring after 0.3 s, so slots are reused while the count runs.
        if (k % 20 == 0) effect.Play(glm::vec3(static_cast<float>(k), 0.0f, 0.0f));
        if (k % 30 == 0) effect.Emit(glm::vec3(0.0f), 10);
        Frames(1);
    }
    effect.Reset();
    EXPECT_EQ(count.count(), 0);
}

// ---- the effect wrapper ----

TEST_F(EffectTest, PlayMovesTheEffectAndStartsIt) {
    ParticleSystem& ps = Make(20, 6);
    ps.settings.radius = 0.5f;
    ParticleEffect effect(&ps);
    const glm::vec3 at(4.0f, 1.0f, -2.0f);
    effect.Play(at);
    EXPECT_EQ(ps.node().position(), at);
    EXPECT_TRUE(ps.isPlaying());
    Frames(1);
    ASSERT_EQ(ps.particleCount(), 6);
    // Particles start within the radius of 0.5 around the new position and have no speed; the
    // small extra allows for rounding.
    for (const platform::Particle& p : ps.particles())
        EXPECT_LE(glm::length(p.position - at), 0.5f + 1e-4f);
    EXPECT_FALSE(effect.cached());
}

TEST_F(EffectTest, EmitMovesTheEffectAndEmitsAtOnce) {
    ParticleSystem& ps = Make(20);
    ParticleEffect effect(&ps);
    effect.Emit(glm::vec3(1.0f, 2.0f, 3.0f), 7);
    EXPECT_EQ(ps.node().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(ps.particleCount(), 7);
    // Emit through the wrapper adds its particles without a frame and without putting the system
    // into the playing state.
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(EffectTest, ResetStopsAndClearsAndLeavesTheEffectShown) {
    ParticleSystem& ps = Make(20, 6);
    ParticleEffect effect(&ps);
    effect.Play(glm::vec3(0.0f));
    Frames(1);
    effect.Reset();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    // Reset leaves the node active, so a later Play needs no separate step to show it.
    EXPECT_TRUE(ps.node().activeSelf());
}

TEST_F(EffectTest, AnEffectWithoutASystemLogsOnceAndDoesNothing) {
    platform::LogCapture log;
    // A wrapper made without a system must tolerate Play, Emit and Reset; the three calls together
    // log a single error.
    ParticleEffect effect;
    effect.Play(glm::vec3(0.0f));
    effect.Emit(glm::vec3(0.0f), 3);
    effect.Reset();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

} // namespace
} // namespace actors_test
