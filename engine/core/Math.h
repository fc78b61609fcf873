#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotations follow the usual game-engine convention: Euler angles in degrees, applied Z, then X, then Y.
Quat QuatFromEuler(const Vec3& eulerDegrees);
// Euler angles in degrees, each in [0, 360).
Vec3 EulerFromQuat(const Quat& rotation);

Vec3 ProjectOnPlane(const Vec3& vector, const Vec3& planeNormal);
// Angle in degrees between two vectors, 0 when either is zero.
float Angle(const Vec3& from, const Vec3& to);
// Unit vector, or zero for a vector too short to normalise.
Vec3 SafeNormalize(const Vec3& vector);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float value);
float LerpUnclamped(float from, float to, float t);

// The stored forms of pictures, vertex attributes and sound samples, clamped and rounded: a 0..1 value
// as a byte, a -1..1 value as a signed 16-bit whole number. Inline, for the painters' inner loops.
inline std::uint8_t ToUnorm8(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
inline std::int16_t ToSnorm16(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace engine
