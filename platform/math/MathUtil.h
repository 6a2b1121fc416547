// Scalar, vector and rotation helpers in the game's conventions: Y up, degrees, Euler Z then X then Y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
inline constexpr float INFINITY_F = std::numeric_limits<float>::infinity();

// The view is left-handed: x right, y up, z into the screen.
inline constexpr Vector3 VECTOR3_ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 VECTOR3_ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 FORWARD{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 BACK{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 RIGHT{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 LEFT{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 UP{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 DOWN{0.0f, -1.0f, 0.0f};
// glm's constructor takes w first.
inline constexpr Quaternion QUATERNION_IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

// ---- scalars ----

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b as a factor in [0, 1]; an empty range gives 0.
inline float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Steps toward target by at most maxDelta without passing it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Wraps t into [0, length); a length of 0 or less gives 0.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding of a tiny negative t can land exactly on length.
    return r >= length || r < 0.0f ? 0.0f : r;
}

// Goes 0 -> length -> 0 as t grows.
inline float PingPong(float t, float length) {
    float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

// Shortest signed difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// Equal up to a tolerance relative to the magnitudes, with a small absolute floor.
inline bool Approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

// ---- vectors ----

inline Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Steps toward target by at most maxDistance along the straight line.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);

// ---- rotations (degrees) ----

// Applies z about Z first, then x about X, then y about Y: q = qY * qX * qZ.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

// The Euler angles of q in the order above, each in [0, 360). Where X is at +-90 the Y and Z turns
// cannot be told apart; Z is then reported as 0.
Vector3 ToEuler(Quaternion q);

// A zero axis gives the identity with a warning.
Quaternion AngleAxis(float degrees, Vector3 axis);

// The rotation that turns +Z to forward and +Y as near to up as it can. A zero forward gives the
// identity with a warning; an up along forward is replaced by a perpendicular one.
Quaternion LookRotation(Vector3 forward, Vector3 up = UP);

// Angle in degrees between two rotations, in [0, 180].
float Angle(Quaternion a, Quaternion b);

// Normalised component-wise blend at t in [0, 1], taking the shorter way.
Quaternion Nlerp(Quaternion a, Quaternion b, float t);
inline Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    return Nlerp(a, b, t);
}
// Constant angular speed blend at t in [0, 1], taking the shorter way.
Quaternion Slerp(Quaternion a, Quaternion b, float t);

// ---- smoothing ----

// Critically damped smoothing toward target over roughly smoothTime seconds. velocity is the
// caller's state between calls. The result never passes the target; once it reaches it, it stays
// and velocity becomes 0. maxSpeed caps the speed. A deltaTime of 0 or less changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY_F);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = INFINITY_F);

} // namespace platform
