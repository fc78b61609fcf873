#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule around center (local space): height is the full height along y, ends included.
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;
  float height = 2;

 protected:
  ShapeParams Params() const override { return {center, Vec3(radius, height, 0)}; }
  std::shared_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
};

}  // namespace engine
