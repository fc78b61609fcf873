#pragma once

#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Scene;

// Queries and debug lines against a scene's physics world.
// Rays and casts report only the nearest hit; they hit triggers unless told otherwise, skip colliders they start
// in, and see triangle meshes from the front only.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static bool Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = LayerMask::DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(Scene& scene, const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = LayerMask::DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A segment shown for duration seconds of frame time (0: this frame only).
  static void DrawLine(Scene& scene, const Vec3& from, const Vec3& to, const Color& color = Color::White(),
                       float duration = 0, bool depthTest = true);
  // From origin to origin + direction.
  static void DrawRay(Scene& scene, const Vec3& origin, const Vec3& direction, const Color& color = Color::White(),
                      float duration = 0, bool depthTest = true);
};

}  // namespace engine
