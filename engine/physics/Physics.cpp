/*
 * Forwards queries and debug lines to the PhysicsWorld of the given scene and keeps no state of
 * its own.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

bool Physics::Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // The direction is passed on as given, without being normalised here, and so is the default
  // infinite distance.
  return scene.System<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Scene& scene, const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return scene.System<PhysicsWorld>().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::DrawLine(Scene& scene, const Vec3& from, const Vec3& to, const Color& color, float duration,
                       bool depthTest) {
  scene.System<PhysicsWorld>().AddDebugLine(from, to, color, duration, depthTest);
}

void Physics::DrawRay(Scene& scene, const Vec3& origin, const Vec3& direction, const Color& color, float duration,
                      bool depthTest) {
  // The length of direction sets the length of the line: origin (1, 0, 0) with direction (0, 0, 5)
  // ends at (1, 0, 5).
  scene.System<PhysicsWorld>().AddDebugLine(origin, origin + direction, color, duration, depthTest);
}

}  // namespace engine
