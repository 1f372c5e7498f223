// Vector, quaternion and colour types shared by every room, with the few
// helpers the game's geometry keeps reaching for.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace tanglo {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// 8 bits per channel, as packed colours unpack to.
struct Color32 {
    unsigned char r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// Two points count as the same when their squared distance is below this.
inline constexpr float kSamePointSqr = 1e-10f;

inline Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
inline float SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector2& v) { return glm::length(v); }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
// Normalised copy, or zero for a (near) zero vector, never NaN.
inline Vector2 Normalized(const Vector2& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector2(0.f);
}
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0.f);
}

}  // namespace tanglo

namespace tanglo {

// Euler angles in degrees, applied z first, then x, then y (yaw outermost),
// the convention of the game's authored rotations. Angles rotate
// counter-clockwise about their axis when looking down it.
Quaternion QuaternionEuler(const Vector3& degrees);
// Inverse of QuaternionEuler, each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+z) axis points along `forward` with `up` as near
// to +y as possible; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

}  // namespace tanglo
