/*
 * Answers sight questions from the positions and forward direction of two scene objects, keeping
 * no state. IsInSight tests the horizontal angle first and casts a ray through SearchPlayer only
 * when that passes.
 */
#include "game/threats/EnemyScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

float EnemyScript::HorizontalAngle(float fx, float fz, float dx, float dz) {
  const double m = std::sqrt((static_cast<double>(fx) * fx + static_cast<double>(fz) * fz) *
                             (static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
  // A target straight above or below has no horizontal offset; it counts as angle 0 and so passes
  // the cone test.
  if (m < 1e-15) return 0;
  // Rounding can push the quotient just past 1, where acos would return NaN. Directions (0, 1) and
  // (1, 0) give cosine 0 and so 90 degrees.
  const double cosine = std::clamp((static_cast<double>(fx) * dx + static_cast<double>(fz) * dz) / m, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine)) * kDegreesPerRadian;
}

bool EnemyScript::IsInSight(const engine::SceneObject& to, const engine::SceneObject& from, float enemyAngle,
                            float enemySightDistance, bool debug) {
  const engine::Vec3 offset = to.Position() - from.Position();
  const engine::Vec3 forward = from.Forward();
  const float angle = HorizontalAngle(forward.x, forward.z, offset.x, offset.z);
  // The angle is never negative, so enemyAngle is half the cone: 45 allows 45 degrees to either
  // side.
  if (angle < -enemyAngle || angle > enemyAngle) return false;
  return SearchPlayer(to, from, enemySightDistance, debug);
}

bool EnemyScript::SearchPlayer(const engine::SceneObject& to, const engine::SceneObject& from, float enemySightDistance,
                               [[maybe_unused]] bool debug) {
  const engine::Vec3 origin = from.Position();
  const engine::Vec3 offset = to.Position() - origin;
  const float length = glm::length(offset);
  // Objects at the same point have no direction; the zero vector avoids dividing by zero.
  const engine::Vec3 direction = length > 0 ? offset / length : engine::Vec3(0);
  auto& physics = from.GetScene().System<engine::PhysicsWorld>();
  engine::RaycastHit hit;
  const bool hitSomething =
      physics.Raycast(origin, direction, hit, enemySightDistance, engine::LayerMask::DefaultRaycastLayers,
                      engine::QueryTriggerInteraction::UseGlobal);
#ifndef NDEBUG
  // A development aid: the ray as it was cast, drawn over the geometry for a second.
  if (debug) physics.AddDebugLine(origin, origin + direction * enemySightDistance, engine::Color{1, 0, 0, 1}, 1, false);
#endif
  // Hitting something is not enough: the hit has to be on this very object, so a wall in between
  // means unseen.
  return hitSomething && hit.object == &to;
}

}  // namespace game
