#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // mass * distance / time^2, spread over the next step
  Acceleration,    // distance / time^2, spread over the next step, whatever the mass
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, at once, whatever the mass
};

// Moves its object by simulation, using the solid colliders on the object and below it.
// A body whose only solid collider sits on its own object with no centre offset (the player's capsule) is swept
// along each step, so even a fast one stops at a wall; bodies of several or offset parts are not.
// The fields are read at every physics step.
class Rigidbody : public Component {
 public:
  float mass = 1;
  // Each step the velocity is divided by (1 + drag * dt); angularDrag does the same for spin.
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved only by code (SetPosition, MovePosition); pushes dynamic bodies, is not pushed.
  bool isKinematic = false;
  bool freezeRotation = false;

  Rigidbody();
  ~Rigidbody() override;

  void OnEnable() override;
  void OnDisable() override;

  Vec3 Velocity() const;
  // Wakes the body.
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& radiansPerSecond);
  // Wakes the body; ignored by kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

  // Stops the body where it is until a force, an impulse, a velocity write or a touching moving body wakes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // Kinematic: moves there during the next step, pushing what is in the way. Dynamic: a teleport.
  void MovePosition(const Vec3& position);

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  PhysicsWorld* world_ = nullptr;
  bool live_ = false;
  // Solid colliders in the order of the compound's children, and triggers that follow the body.
  std::vector<Collider*> solids_;
  std::vector<Collider*> triggers_;
  bool compoundDirty_ = true;
  // Settings as last handed to Bullet.
  float appliedMass_ = -1;
  bool appliedKinematic_ = false;
  bool appliedGravity_ = true;
  bool appliedFreeze_ = false;
  // The object's pose as last read or written by the world: a difference means code moved it.
  Vec3 syncedPosition_{0};
  Quat syncedRotation_{1, 0, 0, 0};
  std::optional<Vec3> pendingMove_;
  Vec3 velocityBeforeStep_{0};
};

}  // namespace engine
