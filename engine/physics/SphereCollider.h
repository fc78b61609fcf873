#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around center (local space); the radius grows with the object's largest scale.
class SphereCollider : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;

 protected:
  ShapeParams Params() const override { return {center, Vec3(radius, 0, 0)}; }
  std::shared_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
};

}  // namespace engine
