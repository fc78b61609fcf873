/*
 * Converts between world directions, view angles in degrees, look drags in pixels and stick
 * positions, without keeping any state.
 */
#include "autoplay/BotAim.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

// The direction (1, 0, 0) gives yaw 90 and pitch 0; (0, -1, 1) gives yaw 0 and pitch 45, looking
// down.
ViewAngles AnglesOf(const engine::Vec3& direction) {
  const float flat = std::hypot(direction.x, direction.z);
  return {glm::degrees(std::atan2(direction.x, direction.z)), -glm::degrees(std::atan2(direction.y, flat))};
}

float DeltaAngle(float from, float to) {
  // fmod keeps the sign, so from 350 to 10 it gives -340, and adding 360 yields the short turn of
  // 20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta <= -180) delta += 360;
  return delta;
}

engine::Vec2 DragFor(ViewAngles turn, float perPixel, float maxDegrees) {
  // Written as a negation so that NaN is caught too.
  if (!(perPixel > 0)) return engine::Vec2(0);
  const float yaw = std::clamp(turn.yaw, -maxDegrees, maxDegrees);
  const float pitch = std::clamp(turn.pitch, -maxDegrees, maxDegrees);
  return {yaw / perPixel, -pitch / perPixel};
}

engine::Vec2 StickFor(const engine::Vec3& worldDirection, float viewYaw) {
  const engine::Vec2 flat{worldDirection.x, worldDirection.z};
  const float length = glm::length(flat);
  if (!(length > 1e-6f)) return engine::Vec2(0);
  const float yaw = glm::radians(viewYaw);
  const engine::Vec2 ahead{std::sin(yaw), std::cos(yaw)};
  const engine::Vec2 right{std::cos(yaw), -std::sin(yaw)};
  // Dividing by the length keeps only the direction, at full deflection. With viewYaw 90, the
  // world direction (1, 0, 0) gives (0, 1), straight ahead.
  return engine::Vec2(glm::dot(flat, right), glm::dot(flat, ahead)) / length;
}

}  // namespace autoplay
