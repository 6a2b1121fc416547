// xoshiro128** seeded through splitmix64; float draws built from 24 random bits so every host agrees.
#include "platform/base/Random.h"

#include <cmath>

namespace platform {
namespace {

// Turns a 64-bit seed into four 32-bit words of generator state and derives the other draws from
// NextU32. Integer and float ranges scale one draw each, while the sphere and circle helpers retry
// until a point fits. Each draw advances the shared state, so an added or removed call shifts the
// results that follow.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31; zero would shift right by 32, which is undefined for a 32-bit value.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

} // namespace

void Random::Seed(std::uint64_t seed) {
    m_seed = seed;
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    m_s[0] = static_cast<std::uint32_t>(a);
    m_s[1] = static_cast<std::uint32_t>(a >> 32);
    m_s[2] = static_cast<std::uint32_t>(b);
    m_s[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state maps to itself under the xor and rotate steps, so the generator would
    // return zero forever.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

// Leaves m_seed alone, so seed() still reports the last value given to Seed.
void Random::SetState(const State& st) {
    for (int i = 0; i < 4; ++i)
        m_s[i] = st.s[i];
}

std::uint32_t Random::NextU32() {
    // Taken from m_s[1] before the steps below change it, as is t.
    const std::uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    const std::uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so the state does not advance.
    if (max <= min) return min;
    // Widened to 64 bits because max - min can exceed INT_MAX. For Range(3, 7) the span is 4, and
    // a draw of 0xC0000000 gives r = 3 and a result of 6.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for game ranges and avoids a modulo.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps: both 0 and 1 are reachable.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Value01() {
    return static_cast<float>(NextU32() >> 8) / 16777216.0f;
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Guard the ends against rounding so the range stays closed.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    return v;
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float len2 = v.x * v.x + v.y * v.y + v.z * v.z;
        // Rejecting points outside the ball keeps directions uniform, and the lower bound avoids
        // dividing by a length near zero.
        if (len2 > 1e-6f && len2 <= 1.0f) return v / std::sqrt(len2);
    }
}

glm::vec3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root evens out the density: a value of
    // 0.125 gives radius 0.5, which encloses an eighth of the ball.
    return OnUnitSphere() * std::cbrt(Value());
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
}

} // namespace platform
