// Rotation, straight-line stepping and smoothing helpers declared in MathUtil.h.
#include "platform/math/MathUtil.h"

#include "platform/log/Log.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace platform {

namespace {

// Wraps degrees into [0, 360) as a float, so that a value a hair below 0 reads 0, not 360.
float WrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    auto f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

// Standard smooth-damp decay factor for omega * deltaTime.
float DampFactor(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

} // namespace

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 diff = target - current;
    float distance = glm::length(diff);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + diff / distance * maxDistance;
}

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * DEG2RAD, RIGHT);
    Quaternion qy = glm::angleAxis(y * DEG2RAD, UP);
    Quaternion qz = glm::angleAxis(z * DEG2RAD, FORWARD);
    return qy * qx * qz;
}

Vector3 ToEuler(Quaternion q) {
    // Work in double: the angles come from differences of products that lose bits in float.
    double x = q.x, y = q.y, z = q.z, w = q.w;
    double len = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(len > 1e-12)) {
        LogWarning("ToEuler: zero or invalid quaternion, reading it as no rotation");
        return VECTOR3_ZERO;
    }
    x /= len;
    y /= len;
    z /= len;
    w /= len;

    // Entries of R = Ry * Rx * Rz (row, column).
    double r02 = 2.0 * (x * z + w * y);
    double r22 = 1.0 - 2.0 * (x * x + y * y);
    double r10 = 2.0 * (x * y + w * z);
    double r11 = 1.0 - 2.0 * (x * x + z * z);
    double r12 = 2.0 * (y * z - w * x);
    double r00 = 1.0 - 2.0 * (y * y + z * z);
    double r20 = 2.0 * (x * z - w * y);

    double sinX = -r12;
    // cos X from the other two entries of the third column keeps precision near +-90.
    double cosX = std::sqrt(r02 * r02 + r22 * r22);
    double ax = std::atan2(sinX, cosX);
    double ay = 0.0;
    double az = 0.0;
    if (cosX > 1e-6) {
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only Y -+ Z is defined; put it all in Y.
        ay = std::atan2(-r20, r00);
    }
    constexpr double TO_DEG = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ax * TO_DEG), WrapDegrees(ay * TO_DEG), WrapDegrees(az * TO_DEG)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    float len = glm::length(axis);
    if (!(len > 1e-6f)) {
        LogWarning("AngleAxis: zero axis, using no rotation");
        return QUATERNION_IDENTITY;
    }
    return glm::angleAxis(degrees * DEG2RAD, axis / len);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    float len = glm::length(forward);
    if (!(len > 1e-6f)) {
        LogWarning("LookRotation: zero forward vector, using no rotation");
        return QUATERNION_IDENTITY;
    }
    Vector3 f = forward / len;
    Vector3 right = glm::cross(up, f);
    float rightLen = glm::length(right);
    if (!(rightLen > 1e-6f)) {
        // Up gives no roll reference: take the shortest turn from +Z, so looking straight up is a
        // pure pitch.
        return glm::normalize(glm::rotation(FORWARD, f));
    }
    right /= rightLen;
    Vector3 trueUp = glm::cross(f, right);
    glm::mat3 basis(right, trueUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

float Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation keeps small angles precise where acos of a dot product does not.
    Quaternion d = glm::conjugate(a) * b;
    float sinHalf = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(sinHalf, std::fabs(d.w)) * RAD2DEG;
}

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    Quaternion blend = a + (b - a) * t;
    float len = glm::length(blend);
    return len > 0.0f ? blend / len : a;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    // glm's slerp already flips b to take the shorter way.
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = DampFactor(omega * deltaTime);

    float goal = target;
    float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;

    // Reaching or passing the goal ends the move there.
    float toGoal = goal - current;
    float past = output - goal;
    if (toGoal == 0.0f || (toGoal > 0.0f && past > 0.0f) || (toGoal < 0.0f && past < 0.0f)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = DampFactor(omega * deltaTime);

    Vector3 goal = target;
    float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    Vector3 change = current - target;
    float changeLen = glm::length(change);
    if (changeLen > maxChange) change *= maxChange / changeLen;
    target = current - change;

    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 output = target + (change + temp) * e;

    // Past the plane through the goal, seen from current, counts as reaching it.
    Vector3 toGoal = goal - current;
    if (toGoal == VECTOR3_ZERO || glm::dot(toGoal, output - goal) > 0.0f) {
        output = goal;
        velocity = VECTOR3_ZERO;
    }
    return output;
}

} // namespace platform
