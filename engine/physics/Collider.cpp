#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

// Out of line: the Bullet members are incomplete types in the header.
Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() { GetScene().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
