#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/TypeSlot.h"
#include "engine/scene/LiveComponents.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Runtime;
class Prefab;

// Owns its objects (and through them their components) and its per-scene systems.
class Scene {
 public:
  Scene(std::string name, Runtime& runtime);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Runtime& GetRuntime() const { return *runtime_; }

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
  // Removed at the end of the frame (or once delaySeconds of frame time have passed); handles then read empty.
  void Destroy(SceneObject& object, float delaySeconds = 0);
  void Destroy(Component& component);

  // By path from a root: "player/MainCamera". Inactive objects are found too.
  SceneObject* Find(std::string_view path) const;
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;
  // The components of type T that are active and enabled, kept as they change: what a frame walks instead of
  // scanning the scene. Made on first use; it lives as long as the scene.
  template <class T>
  LiveComponents<T>& Live() const;

  // The scene's system of type T, made on first use.
  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  // While a build scope is open, Awake waits, so that a builder can set references first (like an editor).
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };
  bool Building() const { return buildDepth_ > 0; }

  // The frame's phases, called by the runtime.
  void StartPending();
  void FixedStep(float dt);
  void PreUpdate(float dt);
  void Update();
  void PostUpdate(float dt);
  void LateUpdate();
  void FlushDestroyed();

  // Called by SceneObject and Component as activity changes.
  void Register(Component& component);
  void OnActivated(SceneObject& object);
  // The object was given a parent, or lost it.
  void OnRootChanged(SceneObject& object);
  void OnDeactivated(SceneObject& object);
  void OnComponentEnabled(Component& component);
  void OnComponentDisabled(Component& component);

 private:
  void WakeIfReady(Component& component);
  void WakePending();
  void MarkDestroyed(SceneObject& object);
  void DestroyNow(SceneObject& object);
  // Tells the live lists when the component's IsActiveAndEnabled has changed.
  void RefreshLive(Component& component);
  // Its OnDisable and OnDestroy, and out of the scene's lists.
  void Retire(Component& component);
  // Calls the hook of each component in the list that has started and is active and enabled, in creation order;
  // those whose class turned out to leave the hook as it is leave the list.
  void CallEach(std::vector<Component*>& list, bool Component::*calls, void (Component::*hook)());
  // Fills a new list with the components live now and has it told of every change from then on.
  void AddLiveList(std::unique_ptr<LiveComponentsBase>& slot, std::unique_ptr<LiveComponentsBase> list) const;
  void AddSystem(std::unique_ptr<SceneSystem>& slot, std::unique_ptr<SceneSystem> system);
  // Copies the systems in priority order into a buffer kept for the phase, so that a system made during the
  // phase waits for the next one and nothing is allocated.
  const std::vector<SceneSystem*>& SystemsForPhase();

  std::string name_;
  Runtime* runtime_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;  // the objects without a parent, in creation order
  std::uint64_t nextSerial_ = 0;
  // Every live component in creation order: the order of every per-frame call.
  std::vector<Component*> components_;
  std::vector<Component*> pendingWake_;
  // What the frame walks, each in creation order: the components awoken but not started yet, and those that may
  // have a FixedUpdate, Update or LateUpdate of their own.
  std::vector<Component*> unstarted_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  struct TimedDestroy {
    Handle<SceneObject> object;
    float remaining;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Handle<SceneObject>> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  // The systems again, by TypeSlot, for the look-ups of every frame.
  mutable std::vector<SceneSystem*> systemSlots_;
  std::vector<SceneSystem*> sortedSystems_;  // by priority, then by type as the map orders them
  std::vector<SceneSystem*> phaseSystems_;
  mutable std::map<std::type_index, std::unique_ptr<LiveComponentsBase>> liveLists_;
  mutable std::vector<LiveComponentsBase*> liveListOrder_;  // the ones told of changes
  // The live lists again, by TypeSlot, for the look-ups of every frame.
  mutable std::vector<LiveComponentsBase*> liveSlots_;
  std::uint64_t nextOrder_ = 0;
  int buildDepth_ = 0;
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
  if (!includeInactive) return Live<T>().First();
  for (Component* component : components_) {
    if (auto* typed = dynamic_cast<T*>(component)) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive) {
    Live<T>().ForEach([&found](T& typed) { found.push_back(&typed); });
    return found;
  }
  for (Component* component : components_) {
    if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
  }
  return found;
}

template <class T>
LiveComponents<T>& Scene::Live() const {
  if (LiveComponentsBase* known = TypeSlot::Get<T>(liveSlots_)) return static_cast<LiveComponents<T>&>(*known);
  auto& slot = liveLists_[std::type_index(typeid(T))];
  if (!slot) AddLiveList(slot, std::make_unique<LiveComponents<T>>());
  TypeSlot::Set<T>(liveSlots_, slot.get());
  return static_cast<LiveComponents<T>&>(*slot);
}

template <class T>
T& Scene::System() {
  if (SceneSystem* known = TypeSlot::Get<T>(systemSlots_)) return static_cast<T&>(*known);
  auto& slot = systems_[std::type_index(typeid(T))];
  if (!slot) AddSystem(slot, std::make_unique<T>(*this));
  TypeSlot::Set<T>(systemSlots_, slot.get());
  return static_cast<T&>(*slot);
}

template <class T>
T* Scene::FindSystem() const {
  if (SceneSystem* known = TypeSlot::Get<T>(systemSlots_)) return static_cast<T*>(known);
  const auto it = systems_.find(std::type_index(typeid(T)));
  if (it == systems_.end() || !it->second) return nullptr;
  TypeSlot::Set<T>(systemSlots_, it->second.get());
  return static_cast<T*>(it->second.get());
}

}  // namespace engine
