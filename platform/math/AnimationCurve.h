// Keyframe curve: cubic Hermite segments between keys, flat outside them.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace platform {

// Tangents are slopes (value per second). An infinite tangent makes its segment hold the left key's
// value, for stepped curves.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// Keys are kept sorted by time with no two at the same time. Building a curve allocates and is
// start-up work; Evaluate does not allocate.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; a key whose time is already taken is dropped with a warning.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Inserts in time order and returns the key's index, or -1 (with a log line) when a key already
    // sits at that time or the key holds NaN or an infinite time or value.
    int AddKey(const Keyframe& key);
    // A key with flat tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void Clear() { m_keys.clear(); }

    const std::vector<Keyframe>& keys() const { return m_keys; }
    // Number of keys.
    int length() const { return static_cast<int>(m_keys.size()); }
    // An index out of range logs an error and gives a zero key.
    const Keyframe& operator[](int index) const;

    // Time of the first and last key; 0 for an empty curve.
    float StartTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float EndTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    // No keys give 0; before the first key and after the last the end values hold.
    float Evaluate(float time) const;

    // From (t0, v0) to (t1, v1) with flat tangents; on 0..1 this is 3t^2 - 2t^3. Equal times give one key.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Straight line from (t0, v0) to (t1, v1). Equal times give one key.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    // Reads [[time, value, inTangent, outTangent], ...]. On bad input logs an error naming the curve
    // and the offending key, leaves out untouched and returns false.
    static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string_view name = "curve");
    static bool FromJson(const nlohmann::ordered_json& json, AnimationCurve& out,
                         std::string_view name = "curve");
    static bool FromJsonText(std::string_view text, AnimationCurve& out, std::string_view name = "curve");

private:
    std::vector<Keyframe> m_keys;
};

} // namespace platform
