#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/SphereCastCallback.h"
#include "engine/physics/SphereSweep.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// What a Bullet object's user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

// Colliders without a body never need testing against one another.
constexpr int kStaticGroup = 1;
constexpr int kBodyGroup = 2;
constexpr int kAllGroups = kStaticGroup | kBodyGroup;

// Bodies moving less than this in a step are not swept; bodies thinner than the radius are not swept at all.
constexpr float kSweepMotion = 0.01f;
constexpr float kMinSweptRadius = 0.02f;

// Parts of a body hierarchy are recomputed every step; rounding must not count as a move.
constexpr float kPoseTolerance = 1e-5f;

bool IsBoxStandingAlone(const btCollisionObjectWrapper& wrapper) {
  return wrapper.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
         wrapper.getCollisionObject()->getUserIndex() == kColliderTag;
}

// Bullet finds contacts a little before bodies touch. Against the edge of a box lying flush with the next one
// (floor tiles, wall panels) such a contact points across the seam and kicks a sliding body up or back. Turned to
// the box face nearest to it, the contact holds the body as the flush surface does; the gap is kept.
void TurnToNearestFace(btManifoldPoint& point, const btCollisionObjectWrapper& box, bool boxIsB) {
  const btMatrix3x3& basis = box.getWorldTransform().getBasis();
  const btVector3 outward = boxIsB ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
  const btVector3 local = basis.transpose() * outward;
  const int axis = local.absolute().maxAxis();
  if (std::abs(local[axis]) > 0.9999f) return;
  btVector3 face(0, 0, 0);
  face[axis] = local[axis] > 0 ? 1 : -1;
  const btVector3 turned = basis * face;
  if (boxIsB) {
    point.m_normalWorldOnB = turned;
    point.m_positionWorldOnB = point.m_positionWorldOnA - turned * point.m_distance1;
    point.m_localPointB = box.getWorldTransform().invXform(point.m_positionWorldOnB);
  } else {
    point.m_normalWorldOnB = -turned;
    point.m_positionWorldOnA = point.m_positionWorldOnB - turned * point.m_distance1;
    point.m_localPointA = box.getWorldTransform().invXform(point.m_positionWorldOnA);
  }
}

// Finds a triangle of a mesh, other than the one touched, lying flush with it through a point (mesh space).
class FlushTriangleFinder : public btTriangleCallback {
 public:
  static constexpr btScalar kFlush = 0.01f;

  FlushTriangleFinder(const btVector3& point, const btVector3& face, int touched)
      : point_(point), face_(face), touched_(touched) {}

  void processTriangle(btVector3* triangle, int /*partId*/, int triangleIndex) override {
    if (found || triangleIndex == touched_) return;
    const btVector3 normal = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    if (normal.length2() < 1e-12f || normal.normalized().dot(face_) < 0.9999f) return;
    const Vec3 closest =
        ClosestPointOnTriangle(ToVec3(point_), ToVec3(triangle[0]), ToVec3(triangle[1]), ToVec3(triangle[2]));
    found = glm::length(closest - ToVec3(point_)) < kFlush;
  }

  bool found = false;

 private:
  btVector3 point_;
  btVector3 face_;
  int touched_;
};

// Bullet's fix knows only edges whose two triangles share both ends. Where pieces of a mesh meet at T-junctions (a
// slab's corner halfway along its neighbour's edge) a contact on the seam still points across it; it gets the face
// normal when another triangle of the mesh lies flush across the contact.
void FlattenFlushSeam(btManifoldPoint& point, const btCollisionObjectWrapper& mesh, int triangleIndex) {
  if (mesh.getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE) return;
  const btCollisionShape* whole = mesh.getCollisionObject()->getCollisionShape();
  if (whole->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return;
  const auto& triangle = static_cast<const btTriangleShape&>(*mesh.getCollisionShape());
  btVector3 face;
  triangle.calcNormal(face);
  const btTransform& transform = mesh.getWorldTransform();
  const btVector3 normal = transform.getBasis().transpose() * point.m_normalWorldOnB;
  if (normal.dot(face) < 0) face = -face;
  if (normal.dot(face) > 0.9998f) return;
  const btVector3& at = point.m_localPointB;
  float nearestEdge = FlushTriangleFinder::kFlush;
  for (int i = 0; i < 3; ++i) {
    const Vec3 a = ToVec3(triangle.m_vertices1[i]);
    const Vec3 b = ToVec3(triangle.m_vertices1[(i + 1) % 3]);
    const Vec3 p = ToVec3(at);
    const float t = glm::clamp(glm::dot(p - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-12f), 0.0f, 1.0f);
    nearestEdge = std::min(nearestEdge, glm::length(p - (a + (b - a) * t)));
  }
  if (nearestEdge >= FlushTriangleFinder::kFlush) return;
  FlushTriangleFinder finder(at, face, triangleIndex);
  const btVector3 reach(FlushTriangleFinder::kFlush, FlushTriangleFinder::kFlush, FlushTriangleFinder::kFlush);
  static_cast<const btBvhTriangleMeshShape*>(whole)->processAllTriangles(&finder, at - reach, at + reach);
  if (!finder.found) return;
  point.m_normalWorldOnB = transform.getBasis() * face;
  point.m_positionWorldOnB = point.m_positionWorldOnA - point.m_normalWorldOnB * point.m_distance1;
  point.m_localPointB = transform.invXform(point.m_positionWorldOnB);
}

// Called for every new contact with a flagged object: bodiless boxes and triangle meshes.
bool AdjustNewContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int partB, int indexB) {
  if (IsBoxStandingAlone(*b)) {
    TurnToNearestFace(point, *b, true);
  } else if (IsBoxStandingAlone(*a)) {
    TurnToNearestFace(point, *a, false);
  } else {
    // Bullet's own fix for the inner edges of a mesh; the mesh always comes second against a convex shape.
    btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
    FlattenFlushSeam(point, *b, indexB);
  }
  return false;
}

bool NearlySame(const Vec3& a, const Vec3& b) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(kPoseTolerance)));
}

bool NearlySame(const Quat& a, const Quat& b) { return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= kPoseTolerance; }

// Bullet's own pools hold 4096 contact manifolds and as many collision algorithms, 4 MB written through
// when made; a scene here has a few dozen moving bodies, and Bullet takes from the heap once a pool is full.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo sizes;
  sizes.m_defaultMaxPersistentManifoldPoolSize = 256;
  sizes.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return sizes;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& /*scene*/)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<PhysicsDispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  world_->setGravity(ToBt(kGravity));
  // Sleeping ground keeps its bounds; whatever moves gets them refreshed when it moves.
  world_->setForceUpdateAllAabbs(false);
  gContactAddedCallback = AdjustNewContact;
}

PhysicsWorld::~PhysicsWorld() {
  // The scene disables its components before it drops its systems, so these are normally empty.
  while (!colliders_.empty()) Unregister(*colliders_.back());
  while (!bodies_.empty()) Unregister(*bodies_.back());
}

float PhysicsWorld::EffectiveMass(float mass) { return mass > 1e-7f ? mass : 1e-7f; }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
  const auto set = [ignore](std::uint32_t& bits, int layer) {
    bits = ignore ? bits | (1u << layer) : bits & ~(1u << layer);
  };
  set(ignoredLayers_[layerA], layerB);
  set(ignoredLayers_[layerB], layerA);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return (ignoredLayers_[layerA] >> layerB) & 1u;
}

// --- registration --------------------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  collider.live_ = false;
  collider.id_ = nextColliderId_++;
  colliders_.push_back(&collider);
  pendingColliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.world_ != this) return;
  if (collider.live_) Detach(collider);
  std::erase(colliders_, &collider);
  std::erase(pendingColliders_, &collider);
  contacts_.Forget(collider.id_);
  collider.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& body) {
  if (body.world_) return;
  body.world_ = this;
  body.live_ = false;
  bodies_.push_back(&body);
  pendingBodies_.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  if (body.world_ != this) return;
  std::erase(bodies_, &body);
  std::erase(pendingBodies_, &body);
  if (body.live_) {
    world_->removeRigidBody(body.body_.get());
    body.live_ = false;
    // Its colliders stay in the world, on their own or with a body further up.
    std::vector<Collider*> riders = body.solids_;
    riders.insert(riders.end(), body.triggers_.begin(), body.triggers_.end());
    for (Collider* rider : riders) {
      Detach(*rider);
      pendingColliders_.push_back(rider);
    }
  }
  body.world_ = nullptr;
}

void PhysicsWorld::ApplyPending() {
  if (pendingBodies_.empty() && pendingColliders_.empty()) return;
  const std::vector<Rigidbody*> bodies = std::move(pendingBodies_);
  pendingBodies_.clear();
  for (Rigidbody* body : bodies) {
    AddBody(*body);
    // Colliders already in the world below the new body now move with it.
    for (Collider* collider : body->Object().GetComponentsInChildren<Collider>()) {
      if (collider->world_ != this || !collider->live_ || collider->body_ == body) continue;
      if (BodyFor(*collider) != body) continue;
      Detach(*collider);
      pendingColliders_.push_back(collider);
    }
  }
  const std::vector<Collider*> colliders = std::move(pendingColliders_);
  pendingColliders_.clear();
  for (Collider* collider : colliders) {
    if (collider->world_ == this && !collider->live_) Attach(*collider);
  }
}

Rigidbody* PhysicsWorld::BodyFor(const Collider& collider) const {
  // A triangle mesh has no inside, so it cannot be simulated: it always stands alone.
  if (dynamic_cast<const MeshCollider*>(&collider)) return nullptr;
  for (const SceneObject* up = &collider.Object(); up; up = up->Parent()) {
    Rigidbody* candidate = up->GetComponent<Rigidbody>();
    if (candidate && candidate->live_ && candidate->world_ == this) return candidate;
  }
  return nullptr;
}

void PhysicsWorld::Attach(Collider& collider) {
  Rigidbody* body = BodyFor(collider);
  collider.builtParams_ = collider.Params();
  collider.builtScale_ = glm::abs(collider.Object().LossyScale());
  collider.builtTrigger_ = collider.isTrigger;
  collider.shape_ = collider.BuildShape(collider.builtScale_);
  if (!collider.shape_) return;
  // A body's own shape names its collider; a standalone one is named by its object, and its shape may be shared.
  if (body) collider.shape_->setUserPointer(&collider);
  collider.body_ = body;
  collider.live_ = true;
  if (body && !collider.isTrigger) {
    body->solids_.push_back(&collider);
    RebuildCompound(*body);
    return;
  }
  if (body) body->triggers_.push_back(&collider);
  AddStandalone(collider);
}

void PhysicsWorld::Detach(Collider& collider) {
  if (collider.standalone_) {
    world_->removeCollisionObject(collider.standalone_.get());
    collider.standalone_.reset();
    std::erase(moving_, &collider);
  }
  if (Rigidbody* body = collider.body_) {
    std::erase(body->triggers_, &collider);
    if (std::erase(body->solids_, &collider) > 0) RebuildCompound(*body);
  }
  collider.body_ = nullptr;
  collider.live_ = false;
  collider.shape_.reset();
}

void PhysicsWorld::AddStandalone(Collider& collider) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider.shape_.get());
  object->setUserIndex(kColliderTag);
  object->setUserPointer(&collider);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!collider.isTrigger && (dynamic_cast<MeshCollider*>(&collider) || dynamic_cast<BoxCollider*>(&collider))) {
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  }
  object->setCollisionFlags(flags);
  const SceneObject& owner = collider.Object();
  collider.syncedPosition_ = owner.TransformPoint(collider.builtParams_.center);
  collider.syncedRotation_ = owner.Rotation();
  object->setWorldTransform(ToBt(collider.syncedPosition_, collider.syncedRotation_));
  const bool follows = collider.body_ != nullptr;
  world_->addCollisionObject(object.get(), follows ? kBodyGroup : kStaticGroup, follows ? kAllGroups : kBodyGroup);
  // A trigger must notice a body that rests (or sleeps) inside it; solid ground can sleep.
  object->forceActivationState(collider.isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  collider.standalone_ = std::move(object);
  if (!collider.isStatic || follows) moving_.push_back(&collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  body.body_->setUserIndex(kBodyTag);
  body.body_->setUserPointer(&body);
  const SceneObject& owner = body.Object();
  body.syncedPosition_ = owner.Position();
  body.syncedRotation_ = owner.Rotation();
  const btTransform transform = ToBt(body.syncedPosition_, body.syncedRotation_);
  body.body_->setWorldTransform(transform);
  body.body_->setInterpolationWorldTransform(transform);
  RebuildCompound(body);
  ApplySettings(body, true);
}

void PhysicsWorld::ApplySettings(Rigidbody& body, bool force) {
  const bool kinematic = body.isKinematic;
  const float mass = kinematic ? 0.0f : EffectiveMass(body.mass);
  const bool gravity = body.useGravity && !kinematic;
  const bool freeze = body.freezeRotation;
  if (!force && kinematic == body.appliedKinematic_ && mass == body.appliedMass_ && gravity == body.appliedGravity_ &&
      freeze == body.appliedFreeze_) {
    return;
  }
  btRigidBody& rigid = *body.body_;
  const int activation = rigid.getActivationState();
  // Re-adding lets Bullet redo its static/kinematic bookkeeping.
  if (body.live_) world_->removeRigidBody(&rigid);
  int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rigid.setCollisionFlags(flags);
  rigid.setMassProps(mass, Inertia(body, mass));
  rigid.updateInertiaTensor();
  rigid.setAngularFactor(freeze ? 0.0f : 1.0f);
  if (freeze) rigid.setAngularVelocity(btVector3(0, 0, 0));
  rigid.setFlags(gravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rigid.setGravity(gravity ? ToBt(kGravity) : btVector3(0, 0, 0));
  world_->addRigidBody(&rigid, kBodyGroup, kAllGroups);
  if (kinematic) {
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.forceActivationState(activation == ISLAND_SLEEPING && body.appliedKinematic_ == kinematic ? ISLAND_SLEEPING
                                                                                                    : ACTIVE_TAG);
  }
  body.live_ = true;
  body.appliedKinematic_ = kinematic;
  body.appliedMass_ = mass;
  body.appliedGravity_ = gravity;
  body.appliedFreeze_ = freeze;
}

void PhysicsWorld::ChildPose(const Rigidbody& body, const Collider& collider, Vec3& position, Quat& rotation) const {
  const SceneObject& owner = collider.Object();
  const SceneObject& bodyObject = body.Object();
  if (&owner == &bodyObject) {
    // Exact, so that a turning body does not look as if its parts moved.
    position = owner.LossyScale() * collider.builtParams_.center;
    rotation = Quat(1, 0, 0, 0);
    return;
  }
  const Quat inverse = glm::inverse(bodyObject.Rotation());
  position = inverse * (owner.TransformPoint(collider.builtParams_.center) - bodyObject.Position());
  rotation = glm::normalize(inverse * owner.Rotation());
}

btVector3 PhysicsWorld::Inertia(const Rigidbody& body, float mass) {
  btVector3 inertia(0, 0, 0);
  const btCollisionShape& shape = *body.body_->getCollisionShape();
  const bool empty = shape.isCompound() && static_cast<const btCompoundShape&>(shape).getNumChildShapes() == 0;
  if (mass > 0 && !empty) shape.calculateLocalInertia(mass, inertia);
  return inertia;
}

void PhysicsWorld::SetUpSweeps(Rigidbody& body) {
  // Bullet tests a body's shape against a wall (or a mesh's triangles) only once their bounds overlap, so a fast
  // body would meet a wall a step late and deep. For a convex body Bullet also sweeps a sphere from its origin along
  // the step's motion and stops the body where that sphere meets something; the largest sphere inside the shape
  // meets a wall when the shape does.
  const btCollisionShape& shape = *body.body_->getCollisionShape();
  float inner = 0;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      inner = static_cast<const btSphereShape&>(shape).getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE:
      inner = static_cast<const btCapsuleShape&>(shape).getRadius();
      break;
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      inner = half[half.minAxis()];
      break;
    }
    default:
      break;
  }
  const bool swept = inner > kMinSweptRadius;
  body.body_->setCcdSweptSphereRadius(swept ? inner : 0);
  body.body_->setCcdMotionThreshold(swept ? kSweepMotion : 0);
}

bool PhysicsWorld::ChangedShape(const Collider& collider) const {
  return collider.Params() != collider.builtParams_ || glm::abs(collider.Object().LossyScale()) != collider.builtScale_;
}

void PhysicsWorld::RebuildCompound(Rigidbody& body) {
  btCompoundShape& compound = *body.compound_;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  for (Collider* collider : body.solids_) {
    if (ChangedShape(*collider)) {
      collider->builtParams_ = collider->Params();
      collider->builtScale_ = glm::abs(collider->Object().LossyScale());
      collider->shape_ = collider->BuildShape(collider->builtScale_);
      collider->shape_->setUserPointer(collider);
    }
    ChildPose(body, *collider, collider->syncedPosition_, collider->syncedRotation_);
    compound.addChildShape(ToBt(collider->syncedPosition_, collider->syncedRotation_), collider->shape_.get());
  }
  compound.recalculateLocalAabb();
  btRigidBody& rigid = *body.body_;
  // One convex part at the body's origin is used as it is: Bullet sweeps only convex bodies ahead of contact.
  btCollisionShape* shape = &compound;
  if (body.solids_.size() == 1) {
    const Collider& only = *body.solids_.front();
    if (only.shape_->isConvex() && only.syncedPosition_ == Vec3(0) && only.syncedRotation_ == Quat(1, 0, 0, 0)) {
      shape = only.shape_.get();
    }
  }
  rigid.setCollisionShape(shape);
  SetUpSweeps(body);
  if (!body.live_) return;
  rigid.setMassProps(body.appliedMass_, Inertia(body, body.appliedMass_));
  rigid.updateInertiaTensor();
  // Cached contacts refer to the old parts.
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(rigid.getBroadphaseHandle(), dispatcher_.get());
  world_->updateSingleAabb(&rigid);
}

// --- sync ----------------------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { Sync(false); }

void PhysicsWorld::Sync(bool consumeMoves) {
  // Colliders that changed kind or shape are rebuilt from scratch.
  rebuild_.clear();
  for (Collider* collider : moving_) {
    if (collider->isTrigger != collider->builtTrigger_ || ChangedShape(*collider)) rebuild_.push_back(collider);
  }
  for (Rigidbody* body : bodies_) {
    for (Collider* collider : body->solids_) {
      if (collider->isTrigger != collider->builtTrigger_) rebuild_.push_back(collider);
    }
  }
  for (Collider* collider : rebuild_) {
    Detach(*collider);
    pendingColliders_.push_back(collider);
  }
  const bool changed = !rebuild_.empty() || !pendingColliders_.empty() || !pendingBodies_.empty();
  ApplyPending();
  // The poses are read again only when some object's transform changed since they last were: the queries of a
  // frame mostly come one after another with nothing moved between.
  const bool moved = changed || consumeMoves || SceneObject::TransformEpoch() != syncedEpoch_;
  for (Rigidbody* body : bodies_) {
    if (body->live_) SyncBody(*body, consumeMoves, moved);
  }
  // Only what some change reached is read again, unless colliders were just added or the step takes moves.
  const bool readAll = changed || consumeMoves;
  const std::uint64_t lastRead = syncedEpoch_;
  syncedEpoch_ = SceneObject::TransformEpoch();
  if (!moved) return;
  for (Collider* collider : moving_) {
    const SceneObject& owner = collider->Object();
    if (!readAll && !owner.MovedSince(lastRead)) continue;
    const Vec3 position = owner.TransformPoint(collider->builtParams_.center);
    const Quat rotation = owner.Rotation();
    if (position == collider->syncedPosition_ && rotation == collider->syncedRotation_) continue;
    collider->syncedPosition_ = position;
    collider->syncedRotation_ = rotation;
    collider->standalone_->setWorldTransform(ToBt(position, rotation));
    world_->updateSingleAabb(collider->standalone_.get());
  }
}

void PhysicsWorld::SyncBody(Rigidbody& body, bool consumeMoves, bool moved) {
  ApplySettings(body, false);
  for (Collider* collider : body.solids_) {
    if (ChangedShape(*collider)) {
      RebuildCompound(body);
      break;
    }
    if (!moved) continue;
    Vec3 position;
    Quat rotation;
    ChildPose(body, *collider, position, rotation);
    if (!NearlySame(position, collider->syncedPosition_) || !NearlySame(rotation, collider->syncedRotation_)) {
      RebuildCompound(body);
      break;
    }
  }
  if (!moved) return;
  SceneObject& owner = body.Object();
  if (consumeMoves && body.pendingMove_) {
    owner.SetPosition(*body.pendingMove_);
    body.pendingMove_.reset();
  }
  const Vec3 position = owner.Position();
  const Quat rotation = owner.Rotation();
  if (position == body.syncedPosition_ && rotation == body.syncedRotation_) return;
  // Moved by code. A kinematic body keeps its last pose as the start of the step, so Bullet sweeps it there
  // and pushes what is in the way; a dynamic one is teleported.
  const btTransform transform = ToBt(position, rotation);
  body.body_->setWorldTransform(transform);
  if (!body.isKinematic) {
    body.body_->setInterpolationWorldTransform(transform);
    body.WakeUp();
  }
  world_->updateSingleAabb(body.body_.get());
  body.syncedPosition_ = position;
  body.syncedRotation_ = rotation;
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* body : bodies_) {
    if (!body->live_ || body->isKinematic || body->IsSleeping()) continue;
    const btTransform& transform = body->body_->getWorldTransform();
    SceneObject& owner = body->Object();
    owner.SetPosition(ToVec3(transform.getOrigin()));
    if (!body->freezeRotation) owner.SetRotation(ToQuat(transform.getRotation()));
    body->syncedPosition_ = owner.Position();
    body->syncedRotation_ = owner.Rotation();
  }
}

// --- the step ------------------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(Scene& /*scene*/, float dt) {
  Sync(true);
  for (Rigidbody* body : bodies_) {
    if (!body->live_) continue;
    btRigidBody& rigid = *body->body_;
    if (!body->isKinematic && !body->IsSleeping()) {
      rigid.setLinearVelocity(rigid.getLinearVelocity() / (1 + std::max(0.0f, body->drag) * dt));
      rigid.setAngularVelocity(rigid.getAngularVelocity() / (1 + std::max(0.0f, body->angularDrag) * dt));
    }
    body->velocityBeforeStep_ = ToVec3(rigid.getLinearVelocity());
  }
  world_->stepSimulation(dt, 0);
  WriteBack();
  contacts_.Update(*this, *dispatcher_);
  contacts_.Dispatch(*this);
}

void PhysicsWorld::PostUpdate(Scene& /*scene*/, float /*dt*/) {
  const float now = Time::time();
  std::erase_if(debugLines_, [now](const DebugLine& line) { return line.expiresAt < now; });
}

void PhysicsWorld::AddDebugLine(const Vec3& from, const Vec3& to, const Color& color, float duration, bool depthTest) {
  debugLines_.push_back({from, to, color, Time::time() + std::max(0.0f, duration), depthTest});
}

// --- lookups for callbacks -----------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderTag) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyTag) return nullptr;
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

const btCollisionShape* PhysicsWorld::ShapeAt(const btCollisionObject* object, int childIndex,
                                              btTransform& transform) const {
  if (!object) return nullptr;
  transform = object->getWorldTransform();
  if (!object->getCollisionShape()->isCompound()) return object->getCollisionShape();
  const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  transform = transform * compound->getChildTransform(childIndex);
  return compound->getChildShape(childIndex);
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* object) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(object->getUserPointer());
  if (object->getUserIndex() == kColliderTag) return static_cast<Collider*>(object->getUserPointer())->body_;
  return nullptr;
}

bool PhysicsWorld::PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
  const Rigidbody* bodyA = BodyOf(a);
  const Rigidbody* bodyB = BodyOf(b);
  // A body's triggers do not touch the body itself.
  if (bodyA && bodyA == bodyB) return false;
  const auto layerOf = [](const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyTag)
      return static_cast<const Rigidbody*>(object->getUserPointer())->Object().Layer();
    return static_cast<const Collider*>(object->getUserPointer())->Object().Layer();
  };
  if (GetIgnoreLayerCollision(layerOf(a), layerOf(b))) return false;
  const auto isTrigger = [](const btCollisionObject* object) {
    return object->getUserIndex() == kColliderTag && static_cast<const Collider*>(object->getUserPointer())->isTrigger;
  };
  if (isTrigger(a) || isTrigger(b)) return bodyA || bodyB;
  // Kinematic and static things do not push one another.
  return (bodyA && !bodyA->isKinematic) || (bodyB && !bodyB->isKinematic);
}

// --- queries -------------------------------------------------------------------------------------------------

float PhysicsWorld::QueryLength(const Vec3& origin, float maxDistance, float radius) const {
  if (!(maxDistance > 0)) return 0;
  btVector3 low;
  btVector3 high;
  broadphase_->getBroadphaseAabb(low, high);
  // Nothing lies beyond the farthest corner of the world's bounds, so an endless cast can stop there.
  const Vec3 farthest = glm::max(glm::abs(origin - ToVec3(low)), glm::abs(origin - ToVec3(high)));
  return std::min(maxDistance, glm::length(farthest) + radius + 1.0f);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f)) return false;
  SyncTransforms();
  const Vec3 unit = direction / length;
  const float reach = QueryLength(origin, maxDistance, 0);
  if (!(reach > 0)) return false;
  const CastFilter filter{layerMask, triggers == QueryTriggerInteraction::UseGlobal
                                         ? queriesHitTriggers
                                         : triggers == QueryTriggerInteraction::Collide};
  const Vec3 end = origin + unit * reach;
  RayQuery query(*this, origin, end, filter);
  broadphase_->rayTest(ToBt(origin), ToBt(end), query);
  if (!query.collider) return false;
  hit.collider = query.collider;
  hit.object = &query.collider->Object();
  hit.distance = reach * query.fraction;
  hit.point = origin + unit * hit.distance;
  hit.normal = SafeNormalize(query.normal);
  return true;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f)) return false;
  SyncTransforms();
  const Vec3 unit = direction / length;
  const float reach = QueryLength(origin, maxDistance, radius);
  if (!(reach > 0)) return false;
  const CastFilter filter{layerMask, triggers == QueryTriggerInteraction::UseGlobal
                                         ? queriesHitTriggers
                                         : triggers == QueryTriggerInteraction::Collide};
  SphereCastCallback callback(*this, origin, radius, unit, filter);
  callback.GatherTouchedPlanes(*broadphase_);
  const btSphereShape sphere(radius);
  const btQuaternion identity(0, 0, 0, 1);
  const btTransform from(identity, ToBt(origin));
  const btTransform to(identity, ToBt(origin + unit * reach));
  btVector3 low;
  btVector3 high;
  sphere.getAabb(btTransform::getIdentity(), low, high);
  SphereSweep sweep(sphere, from, to, callback);
  broadphase_->rayTest(from.getOrigin(), to.getOrigin(), sweep, low, high);
  if (!callback.collider) return false;
  hit.collider = callback.collider;
  hit.object = &callback.collider->Object();
  hit.distance = reach * callback.m_closestHitFraction;
  hit.point = callback.point;
  hit.normal = SafeNormalize(callback.normal);
  return true;
}

}  // namespace engine
