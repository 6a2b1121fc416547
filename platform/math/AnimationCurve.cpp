// Keyframe curve evaluation, the stock curves and reading curves from JSON.
#include "platform/math/AnimationCurve.h"

#include "platform/log/Log.h"
#include "platform/storage/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Keeps keyframes sorted by time and interpolates between neighbours. The constructor and the JSON
// readers add their keys through AddKey, which enforces the strictly increasing times that the
// binary search in Evaluate and the division in Hermite rely on. The JSON entry points share one
// template that fills a local curve and hands it over once every key has passed.
bool ByTime(float time, const Keyframe& key) {
    return time < key.time;
}

// Cubic Hermite on one segment; tangents are scaled by the segment's duration.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    // Neighbouring keys never share a time, so dt is above zero and the division by it is defined.
    float dt = k1.time - k0.time;
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    // An infinite tangent on either end of the segment makes it a step. This must come before the
    // blend: at s = 0 the tangent's weight is 0, and 0 times infinity is NaN.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    // Flat keys (0, 0) and (2, 10) read at time 0.5 give s = 0.25, h01 = 0.15625 and a result of
    // 1.5625.
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // h00 = 1 - h01, written so a flat segment gives its value exactly.
    return k0.value + h01 * (k1.value - k0.value) + h10 * m0 + h11 * m1;
}

template <typename Json> bool ReadCurve(const Json& json, AnimationCurve& out, std::string_view name) {
    // The name is a string_view and need not end in a null byte, so the log calls pass its length
    // as the int that %.*s expects.
    const int nameLen = static_cast<int>(name.size());
    if (!json.is_array()) {
        LogError("curve '%.*s': expected an array of [time, value, inTangent, outTangent], got %s", nameLen,
                 name.data(), json.type_name());
        return false;
    }
    AnimationCurve curve;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& item = json[i];
        // The loop stops at the first entry that is not a number, and never indexes an item that
        // is not an array of four.
        bool shaped = item.is_array() && item.size() == 4;
        for (std::size_t k = 0; shaped && k < 4; ++k)
            shaped = item[k].is_number();
        if (!shaped) {
            LogError("curve '%.*s': key %zu is not [time, value, inTangent, outTangent] of numbers", nameLen,
                     name.data(), i);
            return false;
        }
        Keyframe key(item[0].template get<float>(), item[1].template get<float>(),
                     item[2].template get<float>(), item[3].template get<float>());
        // Infinity is refused for time and value but accepted for tangents, where it marks a step.
        // Checking here as well as in AddKey lets the log line name the curve and the key's index.
        if (!std::isfinite(key.time) || !std::isfinite(key.value) || std::isnan(key.inTangent) ||
            std::isnan(key.outTangent)) {
            LogError("curve '%.*s': key %zu has a number out of range", nameLen, name.data(), i);
            return false;
        }
        // Non-finite keys are already gone, so a negative result here can only mean a repeated
        // time.
        if (curve.AddKey(key) < 0) {
            LogError("curve '%.*s': key %zu repeats time %g", nameLen, name.data(), i,
                     static_cast<double>(key.time));
            return false;
        }
    }
    out = std::move(curve);
    return true;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    m_keys.reserve(keys.size());
    for (const Keyframe& key : keys)
        AddKey(key);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value) || std::isnan(key.inTangent) ||
        std::isnan(key.outTangent)) {
        LogError("AnimationCurve: key at time %g with value %g is not a finite key, ignored",
                 static_cast<double>(key.time), static_cast<double>(key.value));
        return -1;
    }
    // This finds the first key later than the new one, so a key at the same time can only sit
    // directly before it. With keys at 0, 1 and 2, time 1 finds the key at 2 and is rejected by
    // its neighbour; time 1.5 is inserted at index 2.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time, ByTime);
    if (at != m_keys.begin() && (at - 1)->time == key.time) {
        LogWarning("AnimationCurve: a key already sits at time %g, new key ignored",
                   static_cast<double>(key.time));
        return -1;
    }
    auto inserted = m_keys.insert(at, key);
    return static_cast<int>(inserted - m_keys.begin());
}

const Keyframe& AnimationCurve::operator[](int index) const {
    // The function returns a reference, so the fallback key has to outlive the call.
    static const Keyframe NONE;
    if (index < 0 || index >= length()) {
        LogError("AnimationCurve: key %d out of range (curve has %d)", index, length());
        return NONE;
    }
    return m_keys[static_cast<std::size_t>(index)];
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // NaN falls into the first branch and reads the first value.
    if (!(time > m_keys.front().time)) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The checks above leave a time strictly between the first and last key, so both neighbours
    // exist. A time equal to a key's starts the segment on its right, so a step changes value
    // exactly at its key.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time, ByTime);
    return Hermite(*(next - 1), *next, time);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Without this the second key would be dropped by AddKey with a warning.
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
    return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v0)};
    // With both tangents equal to the chord's slope the cubic reduces to a straight line; (0, 0)
    // to (2, 10) gives 5. Swapped end points give the same slope, and AddKey puts them in order.
    // Equal times must be handled first, or this divides by zero.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return Linear(t0, value, t1, value);
}

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string_view name) {
    return ReadCurve(json, out, name);
}

bool AnimationCurve::FromJson(const nlohmann::ordered_json& json, AnimationCurve& out,
                              std::string_view name) {
    return ReadCurve(json, out, name);
}

bool AnimationCurve::FromJsonText(std::string_view text, AnimationCurve& out, std::string_view name) {
    nlohmann::json json;
    std::string error;
    if (!ParseJsonText(text, json, &error)) {
        LogError("curve '%.*s': text is not valid JSON (%s)", static_cast<int>(name.size()), name.data(),
                 error.c_str());
        return false;
    }
    return ReadCurve(json, out, name);
}

} // namespace platform
