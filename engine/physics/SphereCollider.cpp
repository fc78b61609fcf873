/*
 * Makes the Bullet sphere for a collider; one radius serves all three axes, so uneven scaling
 * still gives a sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) {
  return std::make_unique<btSphereShape>(std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
