/*
 * Rotation, vector and scalar helpers whose angles are in degrees. Euler angles turn about Z
 * first, then X, then Y, and the two Euler functions must agree on that order to undo each other.
 * Sines and cosines are clamped before asin and acos, since rounding slightly past 1 would give
 * NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // -90 becomes 270 above, but a tiny negative angle plus 360 can round to exactly 360, which has
  // to become 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}
}  // namespace

Quat QuatFromEuler(const Vec3& e) {
  const Quat qx = glm::angleAxis(e.x * kDegToRad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(e.y * kDegToRad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(e.z * kDegToRad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
  // Inverse of Y * X * Z.
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Within about 0.8 degrees of X = 90 or -90, Y and Z turn about nearly the same axis and can't
  // be told apart, so Z is set to 0 and Y takes the whole turn.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Vec3 ProjectOnPlane(const Vec3& vector, const Vec3& planeNormal) {
  const float sqrLength = glm::dot(planeNormal, planeNormal);
  if (sqrLength < 1e-12f) return vector;
  // Dividing by the squared length lets the normal have another length than 1: (3, 4, 0) with
  // normal (0, 2, 0) gives (3, 0, 0).
  return vector - planeNormal * (glm::dot(vector, planeNormal) / sqrLength);
}

float Angle(const Vec3& from, const Vec3& to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0;
  const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * kRadToDeg;
}

Vec3 SafeNormalize(const Vec3& vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : Vec3(0);
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself prevents overshoot: from 0 to 10 in steps of 3 gives 3, 6, 9, 10.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace engine
