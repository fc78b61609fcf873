#pragma once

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

}  // namespace engine
