#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape on its object, in the object's layer, registered with the scene's physics world while active and enabled.
// Solid colliders on a rigid body's object (or below it) move with the body; the others stand alone.
class Collider : public Component {
 public:
  bool isTrigger = false;
  // Never moves, resizes or changes once enabled: the per-step sync skips it (the school's walls and floors).
  bool isStatic = false;

  Collider();
  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;

  // The live rigid body this collider moves with, if any.
  Rigidbody* AttachedRigidbody() const { return body_; }

 protected:
  // What the shape is made of besides the object's pose; a change rebuilds the shape.
  struct ShapeParams {
    Vec3 center{0};
    Vec3 size{0};
    const void* source = nullptr;
    bool operator==(const ShapeParams&) const = default;
  };
  virtual ShapeParams Params() const = 0;
  // The Bullet shape for these parameters at the object's world scale (absolute values); null if it cannot be made.
  virtual std::shared_ptr<btCollisionShape> BuildShape(const Vec3& scale) = 0;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  PhysicsWorld* world_ = nullptr;
  bool live_ = false;  // Bullet side built; false while waiting for the next sync
  int id_ = 0;
  Rigidbody* body_ = nullptr;
  // May be shared with other colliders (a mesh's shape built once), so nothing changes it once built.
  std::shared_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> standalone_;
  // What the Bullet side was built from.
  ShapeParams builtParams_;
  Vec3 builtScale_{1};
  bool builtTrigger_ = false;
  // World pose when standing alone; pose relative to the body when moving with one.
  Vec3 syncedPosition_{0};
  Quat syncedRotation_{1, 0, 0, 0};
};

}  // namespace engine
