#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/TypeSlot.h"
#include "engine/runtime/RuntimeService.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/Scene.h"

namespace engine {

// Owns the active scene and the process-wide services, and runs the frame.
class Runtime {
 public:
  static constexpr int kMaxFixedStepsPerFrame = 17;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  SceneManager& Scenes() { return scenes_; }
  Scene* ActiveScene() const { return scene_.get(); }

  // Builds, wakes and starts the named scene at once (start-up and tests); false if it is unknown.
  bool LoadSceneNow(const std::string& name);
  // One frame of rawDeltaTime seconds (capped by Time).
  void Step(float rawDeltaTime);
  // Frames of fixed length until the time is used up.
  void RunFor(float seconds, float frameTime = 1.0f / 60.0f);

  // The service of type T, made on first use when T can be default-constructed.
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;
  // Installs a specific implementation under the interface type T (a real audio device, say).
  template <class T>
  void SetService(std::unique_ptr<T> service);

 private:
  // Keeps sortedServices_ in step with services_; called whenever a service is made or replaced.
  void SortServices();
  // Copies the services in priority order into the buffer kept for a hook, so that one made during the hook
  // waits for the next and nothing is allocated.
  const std::vector<RuntimeService*>& ServicesForHook(std::vector<RuntimeService*>& buffer) const;
  void FixedSteps();

  SceneManager scenes_;
  std::map<std::type_index, std::unique_ptr<RuntimeService>> services_;
  std::vector<RuntimeService*> sortedServices_;  // by priority, then by type as the map orders them
  // The services again, by TypeSlot, for the look-ups of every frame.
  mutable std::vector<RuntimeService*> serviceSlots_;
  std::vector<RuntimeService*> frameServices_;  // BeginFrame and Render
  std::vector<RuntimeService*> endServices_;    // EndFrame
  std::unique_ptr<Scene> scene_;
  float fixedAccumulator_ = 0;
};

template <class T>
T& Runtime::Service() {
  if (RuntimeService* known = TypeSlot::Get<T>(serviceSlots_)) return static_cast<T&>(*known);
  auto& slot = services_[std::type_index(typeid(T))];
  if (!slot) {
    if constexpr (std::is_default_constructible_v<T>) {
      slot = std::make_unique<T>();
      SortServices();
    }
  }
  TypeSlot::Set<T>(serviceSlots_, slot.get());
  return static_cast<T&>(*slot);
}

template <class T>
T* Runtime::FindService() const {
  if (RuntimeService* known = TypeSlot::Get<T>(serviceSlots_)) return static_cast<T*>(known);
  const auto it = services_.find(std::type_index(typeid(T)));
  if (it == services_.end()) return nullptr;
  TypeSlot::Set<T>(serviceSlots_, it->second.get());
  return static_cast<T*>(it->second.get());
}

template <class T>
void Runtime::SetService(std::unique_ptr<T> service) {
  auto& slot = services_[std::type_index(typeid(T))];
  slot = std::move(service);
  TypeSlot::Set<T>(serviceSlots_, slot.get());
  SortServices();
}

}  // namespace engine
