#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

class btDispatcher;

namespace engine {

class Collider;
class PhysicsWorld;
class SceneObject;

// Remembers which collider pairs touch, so that each pair raises its enter event once until it separates.
class ContactTracker {
 public:
  // Reads the contacts Bullet holds after a step and notes the pairs that started touching.
  void Update(const PhysicsWorld& world, btDispatcher& dispatcher);
  // Sends OnTriggerEnter / OnCollisionEnter for the noted pairs; hooks may disable or destroy anything.
  void Dispatch(const PhysicsWorld& world);
  // A collider left the world: it touches nothing any more.
  void Forget(int colliderId);

 private:
  struct Contact {
    int a = 0;
    int b = 0;
    Handle<Collider> colliderA;
    Handle<Collider> colliderB;
    float distance = 0;
    Vec3 point{0};
    Vec3 normalBToA{0};
  };
  static bool Wanted(const Collider& a, const Collider& b);
  static void Notify(SceneObject& receiver, const Collider& self, const Contact& contact, bool receiverIsA);

  std::vector<std::pair<int, int>> touching_;  // sorted
  std::vector<std::pair<int, int>> nowTouching_;
  std::vector<Contact> contacts_;
  std::vector<Contact> entered_;
};

}  // namespace engine
