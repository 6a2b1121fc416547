// The engine's one seeded random source (xoshiro128**), identical on every host so a seed replays a run.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t seed() const { return m_seed; }

    std::uint32_t NextU32();
    // Integer draw in [min, max): the upper end is excluded; equal (or reversed) ends give min.
    int Range(int min, int max);
    // Float draw in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [0, 1), 1 excluded.
    float Value01();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();
    glm::vec2 InsideUnitCircle();

    struct State {
        std::uint32_t s[4];
    };
    State GetState() const { return {{m_s[0], m_s[1], m_s[2], m_s[3]}}; }
    void SetState(const State& st);

private:
    std::uint64_t m_seed = 1;
    std::uint32_t m_s[4] = {1, 2, 3, 4};
};

} // namespace platform
