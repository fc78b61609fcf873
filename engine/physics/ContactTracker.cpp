/*
 * Turns the contact points Bullet holds after a step into enter events. Update reduces them to one
 * contact per collider pair, compares the pairs with touching_ from the previous Update and puts
 * the new ones in entered_; Dispatch then delivers those. Update has to come first, and one
 * Dispatch should follow each, because entered_ is cleared only by the next Update. Forget removes
 * a departed collider's pairs from touching_.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Solid pairs count as touching from this gap on, triggers only once they overlap.
constexpr float kTouchGap = 0.01f;
}  // namespace

bool ContactTracker::Wanted(const Collider& a, const Collider& b) {
  const Rigidbody* bodyA = a.AttachedRigidbody();
  const Rigidbody* bodyB = b.AttachedRigidbody();
  // A trigger needs a rigid body on at least one side, kinematic or not; two colliders without
  // bodies raise nothing.
  if (a.isTrigger || b.isTrigger) return bodyA || bodyB;
  // Kinematic bodies resting on static ground do not "collide".
  return (bodyA && !bodyA->isKinematic) || (bodyB && !bodyB->isKinematic);
}

void ContactTracker::Update(const PhysicsWorld& world, btDispatcher& dispatcher) {
  contacts_.clear();
  entered_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      // One body can carry several colliders, so the point's index is passed along with the Bullet
      // object to find the right one.
      Collider* first = world.ColliderAt(manifold->getBody0(), point.m_index0);
      Collider* second = world.ColliderAt(manifold->getBody1(), point.m_index1);
      if (!first || !second || first == second) continue;
      Contact contact;
      contact.distance = point.getDistance();
      contact.point = ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal lies on the manifold's second body and points at the first.
      contact.normalBToA = ToVec3(point.m_normalWorldOnB);
      // The smaller id comes first, so a pair has the same key whichever way round Bullet lists
      // it. Ids 7 and 3 become a = 3, b = 7, and the normal is flipped to keep pointing from b to
      // a.
      if (first->id_ > second->id_) {
        std::swap(first, second);
        contact.normalBToA = -contact.normalBToA;
      }
      contact.a = first->id_;
      contact.b = second->id_;
      contact.colliderA = first;
      contact.colliderB = second;
      contacts_.push_back(contact);
    }
  }
  // Deepest point of each pair first.
  std::sort(contacts_.begin(), contacts_.end(), [](const Contact& x, const Contact& y) {
    if (x.a != y.a) return x.a < y.a;
    if (x.b != y.b) return x.b < y.b;
    return x.distance < y.distance;
  });
  nowTouching_.clear();
  for (std::size_t i = 0; i < contacts_.size(); ++i) {
    const Contact& contact = contacts_[i];
    // Sorting put a pair's points side by side, so only the first counts. For distances -0.02 and
    // 0.005 that is -0.02, the deeper one, as negative means overlap.
    if (i > 0 && contacts_[i - 1].a == contact.a && contacts_[i - 1].b == contact.b) continue;
    const Collider& a = *contact.colliderA;
    const Collider& b = *contact.colliderB;
    if (!Wanted(a, b)) continue;
    const std::pair<int, int> key(contact.a, contact.b);
    // The binary search needs touching_ sorted. It is, because pairs are added in the sorted order
    // of contacts_.
    const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
    // Bullet keeps a point a little past separation, which keeps a resting pair from re-entering.
    const float gap = a.isTrigger || b.isTrigger ? 0.0f : kTouchGap;
    // The gap applies to new pairs only. Two solids 0.015 apart do not start touching, but if they
    // touched before, they go on doing so until Bullet drops their last point.
    if (!was && contact.distance >= gap) continue;
    nowTouching_.push_back(key);
    if (!was) entered_.push_back(contact);
  }
  // This step's pairs become the reference for the next Update; swapping keeps both buffers'
  // memory in use.
  touching_.swap(nowTouching_);
}

void ContactTracker::Notify(SceneObject& receiver, const Collider& self, const Contact& contact, bool receiverIsA) {
  Collider* other = receiverIsA ? contact.colliderB.Get() : contact.colliderA.Get();
  if (!other) return;
  Collision collision;
  // For a trigger pair the collision stays empty, and its null collider later selects
  // OnTriggerEnter.
  if (!self.isTrigger && !other->isTrigger) {
    const auto velocity = [](const Collider& c) {
      const Rigidbody* body = c.AttachedRigidbody();
      // The solver has already changed the current velocities, so the ones saved before the step
      // are used. A body falling at -5 along y onto a collider without a body hears a relative
      // velocity of 0 - (-5) = +5.
      return body ? body->velocityBeforeStep_ : Vec3(0);
    };
    collision.collider = other;
    collision.object = &other->Object();
    collision.point = contact.point;
    collision.normal = receiverIsA ? contact.normalBToA : -contact.normalBToA;
    collision.relativeVelocity = velocity(*other) - velocity(self);
  }
  // A hook may add components or destroy some; walk handles taken beforehand.
  std::vector<Handle<Component>> receivers;
  // Components added by a hook are not in this list and miss the current event.
  for (const auto& component : receiver.Components()) receivers.emplace_back(component.get());
  for (const Handle<Component>& handle : receivers) {
    Component* component = handle.Get();
    Collider* still = receiverIsA ? contact.colliderB.Get() : contact.colliderA.Get();
    // An earlier hook may have switched either side off.
    if (!still || !self.live_ || !still->live_) return;
    // A component destroyed by an earlier hook is skipped, while the rest still hear the event.
    if (!component) continue;
    if (collision.collider) {
      component->OnCollisionEnter(collision);
    } else {
      component->OnTriggerEnter(*still);
    }
  }
}

void ContactTracker::Dispatch(const PhysicsWorld& world) {
  for (const Contact& contact : entered_) {
    // Each side is told in turn, a's object first.
    for (const bool receiverIsA : {true, false}) {
      Collider* self = receiverIsA ? contact.colliderA.Get() : contact.colliderB.Get();
      Collider* other = receiverIsA ? contact.colliderB.Get() : contact.colliderA.Get();
      // Hooks run for earlier contacts, or for the first side, may have removed a collider or
      // moved it to another world. The break then drops the remaining side as well.
      if (!self || !other || !self->live_ || !other->live_ || self->world_ != &world || other->world_ != &world) break;
      SceneObject& own = self->Object();
      Notify(own, *self, contact, receiverIsA);
      // The body's object hears about its colliders' contacts too.
      const Rigidbody* body = self->AttachedRigidbody();
      // If the body sits on the collider's own object, that object was told just above and must
      // not hear it twice.
      if (body && &body->Object() != &own && self->live_) Notify(body->Object(), *self, contact, receiverIsA);
    }
  }
}

// Erasing keeps the remaining pairs in order, as the search in Update requires. A later contact
// under this id counts as new and raises its event again.
void ContactTracker::Forget(int colliderId) {
  std::erase_if(touching_, [colliderId](const std::pair<int, int>& pair) {
    return pair.first == colliderId || pair.second == colliderId;
  });
}

}  // namespace engine
