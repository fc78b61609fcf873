#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/Handle.h"

namespace engine {

class SceneObject;
class Scene;
class Runtime;
class Collider;
class ReferenceList;
struct Collision;

// A behaviour attached to a scene object. The runtime calls the hooks; see ARCHITECTURE.md for the frame.
class Component : public Trackable {
 public:
  virtual ~Component() = default;

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  Runtime& GetRuntime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  // The component of type T beside this one, which the content must provide: a content fault when there is none.
  template <class T>
  T* RequireComponent() const;
  // A content fault found by this component: "Game/player PlayerController: what".
  void ReportContentFault(std::string_view what) const;
  // The scene, the object's path and the component's class, as a content fault names them.
  std::string FaultPlace() const;

  // Lists the fields that the scene's builder sets, by name; the runtime checks the required ones before Start.
  virtual void DeclareReferences(ReferenceList& /*references*/) const {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame stops calling one of these three on a component once it finds the class leaves it as it is.
  virtual void FixedUpdate() { callsFixedUpdate_ = false; }
  virtual void Update() { callsUpdate_ = false; }
  virtual void LateUpdate() { callsLateUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 private:
  void ReportMissingSibling(const std::type_info& type) const;
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_ = nullptr;
  std::uint64_t order_ = 0;  // creation order within the scene
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  bool destroyed_ = false;
  bool live_ = false;  // as IsActiveAndEnabled, as the scene's live lists last heard
  bool callsFixedUpdate_ = true;
  bool callsUpdate_ = true;
  bool callsLateUpdate_ = true;
};

}  // namespace engine
