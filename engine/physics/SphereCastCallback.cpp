/*
 * Decides which hits of a swept sphere count and keeps the nearest. GatherTouchedPlanes has to run
 * before the sweep: it fills planes_ from the boxes and meshes around the start, and without it
 * hits on those planes would count. During the sweep needsCollision drops whole objects, then
 * addSingleResult drops parts through LeavesOut and single points through OnTouchedPlane. All
 * these tests measure from the starting centre from_ in world space, not from where the sphere has
 * got to.
 */
#include "engine/physics/SphereCastCallback.h"

#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

// Visits the colliders around the start.
class SphereCastCallback::PlaneGatherer : public btBroadphaseAabbCallback {
 public:
  explicit PlaneGatherer(SphereCastCallback& cast) : cast_(cast) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int part = 0; part < compound->getNumChildShapes(); ++part) {
        // The child's index names its collider here, while -1 stands for an object with a single
        // shape. The same numbering is used throughout the cast.
        const Collider* collider = cast_.world_.ColliderAt(object, part);
        if (!collider || !cast_.filter_.Accepts(*collider)) continue;
        cast_.GatherFrom(*compound->getChildShape(part),
                         object->getWorldTransform() * compound->getChildTransform(part));
      }
    } else if (const Collider* collider = cast_.world_.ColliderAt(object, -1);
               collider && cast_.filter_.Accepts(*collider)) {
      cast_.GatherFrom(*shape, object->getWorldTransform());
    }
    return true;
  }

 private:
  SphereCastCallback& cast_;
};

// Visits a mesh's triangles around the start; they come in the mesh's own space.
class SphereCastCallback::TriangleGatherer : public btTriangleCallback {
 public:
  TriangleGatherer(SphereCastCallback& cast, const btTransform& transform) : cast_(cast), transform_(transform) {}

  void processTriangle(btVector3* triangle, int /*partId*/, int /*triangleIndex*/) override {
    const Vec3 a = ToVec3(transform_ * triangle[0]);
    const Vec3 b = ToVec3(transform_ * triangle[1]);
    const Vec3 c = ToVec3(transform_ * triangle[2]);
    // The mesh hands over triangles by bounding box, which may miss the sphere itself, so the true
    // distance is checked here.
    if (glm::length(cast_.from_ - ClosestPointOnTriangle(cast_.from_, a, b, c)) > cast_.radius_ + kSkin) return;
    // The corner order sets which way the normal points. For a sphere larger than kSkin, a
    // triangle whose plane the centre is behind gives a negative distance, which AddIfTouched
    // drops.
    cast_.AddIfTouched(a, SafeNormalize(glm::cross(b - a, c - a)));
  }

 private:
  SphereCastCallback& cast_;
  btTransform transform_;
};

SphereCastCallback::SphereCastCallback(const PhysicsWorld& world, const Vec3& from, float radius, const Vec3& direction,
                                       CastFilter filter)
    : world_(world), from_(from), direction_(direction), radius_(radius), filter_(filter) {
  // All bits are set so that Bullet's groups exclude nothing and the choice rests with filter_.
  m_collisionFilterGroup = -1;
  m_collisionFilterMask = -1;
}

void SphereCastCallback::GatherTouchedPlanes(btBroadphaseInterface& broadphase) {
  PlaneGatherer gatherer(*this);
  // The box is wider than the sphere by kSkin, or planes just outside its surface could be missed:
  // radius 0.5 searches 0.55 each way.
  const btVector3 reach(radius_ + kSkin, radius_ + kSkin, radius_ + kSkin);
  broadphase.aabbTest(ToBt(from_) - reach, ToBt(from_) + reach, gatherer);
}

// Only boxes and triangle meshes give planes; any other shape adds none.
void SphereCastCallback::GatherFrom(const btCollisionShape& shape, const btTransform& transform) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(shape);
    if (SignedDistanceToShape(box, transform, from_) > radius_ + kSkin) return;
    const Vec3 half = ToVec3(box.getHalfExtentsWithMargin());
    const Vec3 local = ToVec3(transform.invXform(ToBt(from_)));
    // The faces the centre lies beyond.
    for (int axis = 0; axis < 3; ++axis) {
      // Beyond an edge two axes pass and beyond a corner three, while a centre inside the box adds
      // no face. With half (1,1,1), local (1.4,0.2,0) gives only the +x face.
      if (std::abs(local[axis]) <= half[axis]) continue;
      btVector3 face(0, 0, 0);
      face[axis] = local[axis] < 0 ? -1 : 1;
      // The point takes the whole transform, but the normal only its rotation, since moving a
      // direction would spoil it.
      AddIfTouched(ToVec3(transform * (face * half[axis])), ToVec3(transform.getBasis() * face));
    }
  } else if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    const btVector3 centre = transform.invXform(ToBt(from_));
    // The reach needs no turning into mesh space: a cube of this half-size holds the sphere at any
    // rotation.
    const btVector3 reach(radius_ + kSkin, radius_ + kSkin, radius_ + kSkin);
    TriangleGatherer triangles(*this, transform);
    static_cast<const btBvhTriangleMeshShape&>(shape).processAllTriangles(&triangles, centre - reach, centre + reach);
  }
}

// With radius 0.5, a plane 0.45 to 0.5 from the centre counts whatever the direction. From 0.5 to
// 0.55 it counts only when the cast runs nearly along it: at 0.52 a downward cast keeps an upright
// wall, while a cast straight at that wall does not.
void SphereCastCallback::AddIfTouched(const Vec3& pointOnPlane, const Vec3& planeNormal) {
  const float distance = glm::dot(from_ - pointOnPlane, planeNormal);
  const bool inside = distance >= radius_ - kSkin && distance < radius_;
  // Just outside counts only when sliding along it; a cast heading into a wall an inch away must meet it.
  const bool outside =
      distance >= radius_ && distance < radius_ + kSkin && std::abs(glm::dot(direction_, planeNormal)) < kAlong;
  if (!inside && !outside) return;
  // The triangles of one flat wall share a plane, so repeats are dropped to save the limited
  // slots.
  for (int i = 0; i < planeCount_; ++i) {
    if (glm::dot(planes_[i].normal, planeNormal) > 0.9999f &&
        std::abs(glm::dot(pointOnPlane - planes_[i].point, planeNormal)) < 1e-4f) {
      return;
    }
  }
  // Once kMaxPlanes are held, further planes are ignored and hits on them count as usual.
  if (planeCount_ < kMaxPlanes) planes_[planeCount_++] = {pointOnPlane, planeNormal};
}

// Planes have no edges here, so a hit far from the gathered face is also refused if it lies within
// kSkin of the same plane, on either side.
bool SphereCastCallback::OnTouchedPlane(const Vec3& hitPoint) const {
  for (int i = 0; i < planeCount_; ++i) {
    if (std::abs(glm::dot(hitPoint - planes_[i].point, planes_[i].normal)) < kSkin) return true;
  }
  return false;
}

bool SphereCastCallback::needsCollision(btBroadphaseProxy* proxy) const {
  // Leaving out here what the sphere starts in also spares Bullet a costly penetration solve for each.
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const btCollisionShape* shape = object->getCollisionShape();
  if (world_.BodyOf(object) && shape->isCompound()) {
    for (int part = 0; part < static_cast<const btCompoundShape*>(shape)->getNumChildShapes(); ++part) {
      const Collider* collider = world_.ColliderAt(object, part);
      // One usable part is enough to let the whole body through; its other parts are sorted out
      // hit by hit in addSingleResult.
      if (collider && filter_.Accepts(*collider) && !StartsTouching(*collider, *object, part)) return true;
    }
    return false;
  }
  const Collider* collider = world_.ColliderAt(object, -1);
  if (!collider || !filter_.Accepts(*collider)) return false;
  // A mesh is judged triangle by triangle as they are hit.
  return shape->isConcave() || !StartsTouching(*collider, *object, -1);
}

// For a mesh, part is a triangle index, which is why needsCollision does not ask this about a mesh
// as a whole. A triangle or shape that cannot be found counts as touching, so its hit is left out.
bool SphereCastCallback::StartsTouching(const Collider& hitCollider, const btCollisionObject& object, int part) const {
  if (const auto* mesh = dynamic_cast<const MeshCollider*>(&hitCollider)) {
    Vec3 a;
    Vec3 b;
    Vec3 c;
    if (!mesh->Triangle(part, a, b, c)) return true;
    const btTransform& transform = object.getWorldTransform();
    a = ToVec3(transform * ToBt(a));
    b = ToVec3(transform * ToBt(b));
    c = ToVec3(transform * ToBt(c));
    // Starting behind a triangle counts as its back face.
    if (glm::dot(from_ - a, glm::cross(b - a, c - a)) <= 0) return true;
    return glm::length(from_ - ClosestPointOnTriangle(from_, a, b, c)) < radius_;
  }
  btTransform transform;
  const btCollisionShape* shape = world_.ShapeAt(&object, part, transform);
  // The comparison is strict: with radius 0.5, a surface 0.4 from the centre is touched and one at
  // exactly 0.5 is not, so a sphere merely resting against a collider can still hit it.
  return !shape || SignedDistanceToShape(*shape, transform, from_) < radius_;
}

// The answer depends on the start alone, not on the hit, so SphereSweep can ask it before paying
// for a triangle's time of impact.
bool SphereCastCallback::LeavesOut(const btCollisionObject& object, int part) const {
  const Collider* hitCollider = world_.ColliderAt(&object, part);
  return !hitCollider || !filter_.Accepts(*hitCollider) || StartsTouching(*hitCollider, object, part);
}

btScalar SphereCastCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
  const btCollisionObject* object = result.m_hitCollisionObject;
  // Bullet puts the child index of a compound in m_triangleIndex as well, so one number serves
  // both meshes and bodies of several parts.
  const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  // Returning the unchanged fraction leaves the search limit as it was, so a refused hit cannot
  // hide a farther one that counts.
  if (LeavesOut(*object, part) || OnTouchedPlane(ToVec3(result.m_hitPointLocal))) return m_closestHitFraction;
  // No comparison is needed before overwriting, because hits later than m_closestHitFraction are
  // not reported here.
  m_closestHitFraction = result.m_hitFraction;
  collider = world_.ColliderAt(object, part);
  // Despite its name, m_hitPointLocal is in world space for a convex sweep; only the normal may
  // need rotating.
  point = ToVec3(result.m_hitPointLocal);
  normal = ToVec3(normalInWorldSpace ? result.m_hitNormalLocal
                                     : object->getWorldTransform().getBasis() * result.m_hitNormalLocal);
  return result.m_hitFraction;
}

}  // namespace engine
