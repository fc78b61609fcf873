#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Scene;

// A named node of a scene: activity, layer, hierarchy, transform and components.
class SceneObject : public Trackable {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }
  // "parent/child/name" from the scene root.
  std::string Path() const;

  // The object's own switch; ActiveInHierarchy also needs every ancestor to be switched on.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True from the moment Scene::Destroy marks the object, though it stays in memory until the
  // scene's FlushDestroyed. A delayed Destroy leaves it false until the delay has run out.
  bool IsDestroyed() const { return destroyed_; }

  int Layer() const { return layer_; }
  // Children keep their own layers; SetLayerRecursively changes the whole subtree.
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerRecursively(int layer);

  // Null for a root.
  SceneObject* Parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays is set, like an editor drag.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  const std::vector<SceneObject*>& Children() const { return children_; }
  SceneObject* Child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // A descendant by relative path "a/b/c"; each step matches a direct child by name.
  SceneObject* Find(std::string_view path) const;
  // True at any depth below the ancestor; an object is not a child of itself.
  bool IsChildOf(const SceneObject& ancestor) const;

  // Transform. Rotations as quaternions or Euler angles in degrees.
  // Counts every change to any object's transform, in any scene: what caches a pose compares.
  static std::uint64_t TransformEpoch() { return transformEpoch_; }
  // Whether this object's pose may have changed since that epoch: its own transform or an ancestor's changed,
  // or it moved in the hierarchy.
  bool MovedSince(std::uint64_t epoch) const;
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    Moved();
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& rotation) {
    localRotation_ = rotation;
    Moved();
  }
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    Moved();
  }

  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  // Rotates about the object's own axes by Euler angles in degrees.
  void Rotate(const Vec3& eulerDegrees);
  // The offset is along world axes, whatever the rotation of the object or its parent.
  void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

  Vec3 Forward() const;
  Vec3 Right() const;
  Vec3 Up() const;
  Mat4 LocalToWorld() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 LossyScale() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Visits what GetComponentsInChildren returns, in the same order, without gathering it.
  template <class T, class Visit>
  void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  // The scene links parents and sets the activity and destroyed flags directly.
  friend class Scene;
  Component& Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy(bool parentActive);
  void DetachFromParent();

  Scene* scene_;
  std::uint64_t serial_ = 0;  // creation order within the scene
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  int layer_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  std::vector<std::unique_ptr<Component>> components_;
  void Moved() { movedAt_ = ++transformEpoch_; }

  static inline std::uint64_t transformEpoch_ = 0;
  std::uint64_t movedAt_ = 0;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move; the component itself stays at the same address when its owner changes.
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : components_) {
    // The cast also accepts a base class of the component. Retired components are passed over, but
    // disabled ones are still found.
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_) return typed;
  }
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  // Only the object's activity counts here, not whether the component is enabled. Each child makes
  // the same test for itself, so an inactive branch is skipped whole.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (SceneObject* child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  ForEachComponentInChildren<T>([&found](T& typed) { found.push_back(&typed); }, includeInactive);
  return found;
}

template <class T, class Visit>
void SceneObject::ForEachComponentInChildren(Visit&& visit, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  // The visitor must not add or remove components on this object, since that would invalidate the
  // loop.
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_) visit(*typed);
  }
  // The visitor is passed on by reference, not forwarded, because it is used again for the next
  // child.
  for (SceneObject* child : children_) child->ForEachComponentInChildren<T>(visit, includeInactive);
}

// Defined here and not beside Component, because the body needs the complete SceneObject.
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

template <class T>
T* Component::RequireComponent() const {
  T* found = object_->GetComponent<T>();
  // The report does not stop the caller, which still gets null and has to cope with it.
  if (!found) ReportMissingSibling(typeid(T));
  return found;
}

}  // namespace engine
