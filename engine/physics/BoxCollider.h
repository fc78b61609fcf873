#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given size around center, both in the object's local space.
class BoxCollider : public Collider {
 public:
  Vec3 center{0};
  Vec3 size{1};

 protected:
  ShapeParams Params() const override { return {center, size}; }
  std::shared_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
};

}  // namespace engine
