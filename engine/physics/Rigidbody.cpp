/*
 * Wraps one Bullet body for the scene. Enabling registers it with the scene's PhysicsWorld, which
 * drives the simulation; the methods here read and write velocity, force and activation on the
 * Bullet body directly, while MovePosition leaves a request for the world.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

// The body keeps a raw pointer to the compound, so compound_ is declared before body_: it is built
// first and destroyed last.
Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound_.get(), btVector3(0, 0, 0));
  // Bullet's own damping differs from drag; the world applies drag itself.
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  body_ = std::make_unique<btRigidBody>(info);
  // Bodies sleep only when told to.
  body_->setSleepingThresholds(0, 0);
}

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() { GetScene().System<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

Vec3 Rigidbody::Velocity() const { return ToVec3(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& velocity) {
  // Wakes first, because Bullet does not move a sleeping body whatever its velocity.
  WakeUp();
  body_->setLinearVelocity(ToBt(velocity));
}

Vec3 Rigidbody::AngularVelocity() const { return ToVec3(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& radiansPerSecond) {
  WakeUp();
  body_->setAngularVelocity(ToBt(radiansPerSecond));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic) return;
  WakeUp();
  const float bodyMass = PhysicsWorld::EffectiveMass(mass);
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides force by mass in the step, so multiplying here cancels it: acceleration 3
      // at effective mass 2 becomes force 6.
      body_->applyCentralForce(f * bodyMass);
      break;
    case ForceMode::Impulse:
      // Changes the velocity now, so Velocity() shows it before the next step: impulse 10 at
      // effective mass 2 adds 5.
      body_->setLinearVelocity(body_->getLinearVelocity() + f / bodyMass);
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f);
      break;
  }
}

void Rigidbody::Sleep() {
  if (isKinematic) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->clearForces();
  // Forced, since the plain setter ignores the request on a body whose deactivation is disabled.
  body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (body_->getActivationState() == ISLAND_SLEEPING || body_->getActivationState() == WANTS_DEACTIVATION) {
    body_->forceActivationState(ACTIVE_TAG);
    body_->setDeactivationTime(0);
  }
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

// Only stored; a second call before the world takes it replaces the first.
void Rigidbody::MovePosition(const Vec3& position) { pendingMove_ = position; }

}  // namespace engine
