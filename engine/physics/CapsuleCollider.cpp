#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) {
  const float r = std::abs(radius) * std::max(scale.x, scale.z);
  const float h = std::abs(height) * scale.y;
  // Bullet's height is the straight part between the two half spheres.
  return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
}

}  // namespace engine
