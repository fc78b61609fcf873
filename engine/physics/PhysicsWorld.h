#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DebugLine.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneSystem.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btTransform;
class btVector3;

namespace engine {

class Collider;
class PhysicsDispatcher;
class Rigidbody;
class Scene;

// The scene's simulation on Bullet. Each fixed step: push objects moved by code into Bullet, apply drag, take one
// Bullet step of exactly dt, write dynamic bodies' poses back to their objects, then send contact-enter events.
class PhysicsWorld : public SceneSystem {
 public:
  // Made by Scene::System<PhysicsWorld>().
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(Scene& scene, float dt) override;
  // Drops debug lines whose time is over.
  void PostUpdate(Scene& scene, float dt) override;

  static constexpr Vec3 kGravity{0, -9.81f, 0};

  // What QueryTriggerInteraction::UseGlobal means.
  bool queriesHitTriggers = true;
  // Objects on the two layers pass through each other and raise no contact events. A rigid body counts with its
  // own object's layer, a collider standing alone with its object's.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Nearest hit along the ray, after syncing objects moved by code. Layers outside 0..31 are never hit.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  // Nearest hit of a sphere swept along the direction; colliders the sphere overlaps at the start are left out.
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                  int layerMask, QueryTriggerInteraction triggers);

  void AddDebugLine(const Vec3& from, const Vec3& to, const Color& color, float duration, bool depthTest);
  const std::vector<DebugLine>& DebugLines() const { return debugLines_; }

  // Builds what was enabled since and pushes objects moved by code into the simulation.
  void SyncTransforms();

  // Called by colliders and bodies as they are enabled and disabled.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);

  // For the query callbacks, the contact tracker and the dispatcher.
  // The collider behind a Bullet object; childIndex picks the part of a rigid body.
  Collider* ColliderAt(const btCollisionObject* object, int childIndex) const;
  // The shape of that collider as placed in the world.
  const btCollisionShape* ShapeAt(const btCollisionObject* object, int childIndex, btTransform& transform) const;
  Rigidbody* BodyOf(const btCollisionObject* object) const;
  bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) const;

  // Bullet cannot simulate a dynamic body of zero mass.
  static float EffectiveMass(float mass);

 private:
  void Sync(bool consumeMoves);
  void ApplyPending();
  // The live body nearest above the collider (its own object first), which it moves with.
  Rigidbody* BodyFor(const Collider& collider) const;
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void AddStandalone(Collider& collider);
  void AddBody(Rigidbody& body);
  void ApplySettings(Rigidbody& body, bool force);
  void RebuildCompound(Rigidbody& body);
  void SetUpSweeps(Rigidbody& body);
  static btVector3 Inertia(const Rigidbody& body, float mass);
  // moved: some transform changed since the last sync, so the body's poses are read again.
  void SyncBody(Rigidbody& body, bool consumeMoves, bool moved);
  bool ChangedShape(const Collider& collider) const;
  void ChildPose(const Rigidbody& body, const Collider& collider, Vec3& position, Quat& rotation) const;
  void WriteBack();
  float QueryLength(const Vec3& origin, float maxDistance, float radius) const;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<PhysicsDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  // Registered, in registration order; the pending ones get their Bullet side at the next sync.
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> pendingColliders_;
  std::vector<Rigidbody*> pendingBodies_;
  // Live colliders that stand alone and may move: everything but the ones marked static.
  std::vector<Collider*> moving_;
  std::vector<Collider*> rebuild_;  // kept to spare queries an allocation
  // SceneObject::TransformEpoch() when the poses were last read.
  std::uint64_t syncedEpoch_ = UINT64_MAX;
  int nextColliderId_ = 1;

  ContactTracker contacts_;
  std::array<std::uint32_t, 32> ignoredLayers_{};
  std::vector<DebugLine> debugLines_;
};

}  // namespace engine
