/*
 * Drives each frame through the services and the active scene: services begin, the scene runs its
 * fixed steps and updates, services render, then destroyed objects are flushed. A requested scene
 * load comes after all that, because LoadSceneNow replaces scene_ outright.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Runtime::Runtime() = default;

Runtime::~Runtime() {
  // The scene's components may still talk to services while they are torn down.
  scene_.reset();
  serviceSlots_.clear();
  services_.clear();
}

bool Runtime::LoadSceneNow(const std::string& name) {
  const SceneManager::Builder* builder = scenes_.Find(name);
  if (!builder) {
    Log::Write("Scene '" + name + "' is not registered.");
    return false;
  }
  // An unknown name has already returned and left the old scene running; from here the old one is
  // torn down before its successor is built.
  scene_.reset();
  scene_ = std::make_unique<Scene>(name, *this);
  {
    Scene::BuildScope scope(*scene_);
    (*builder)(*scene_);
  }
  scene_->StartPending();
  return true;
}

void Runtime::SortServices() {
  sortedServices_.clear();
  for (const auto& [type, service] : services_) {
    if (service) sortedServices_.push_back(service.get());
  }
  std::stable_sort(sortedServices_.begin(), sortedServices_.end(),
                   [](const RuntimeService* a, const RuntimeService* b) { return a->Priority() < b->Priority(); });
}

const std::vector<RuntimeService*>& Runtime::ServicesForHook(std::vector<RuntimeService*>& buffer) const {
  buffer.assign(sortedServices_.begin(), sortedServices_.end());
  return buffer;
}

void Runtime::FixedSteps() {
  fixedAccumulator_ += Time::deltaTime();
  // Saved before the loop, whose steps overwrite the frame time, and put back for the hooks after
  // it.
  const float frameDelta = Time::deltaTime();
  int steps = 0;
  while (fixedAccumulator_ >= Time::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    // Inside a fixed step the frame time reads as the fixed step.
    Time::SetFixedStepTime(Time::kFixedDeltaTime);
    if (scene_) scene_->FixedStep(Time::kFixedDeltaTime);
  }
  // At the cap the remaining backlog is dropped, so one slow frame does not burden the next.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
  Time::SetFixedStepTime(frameDelta);
}

void Runtime::Step(float rawDeltaTime) {
  Time::BeginFrame(rawDeltaTime);
  const auto& services = ServicesForHook(frameServices_);
  for (RuntimeService* service : services) service->BeginFrame(*this);
  if (scene_) {
    scene_->StartPending();
    FixedSteps();
    scene_->PreUpdate(Time::deltaTime());
    scene_->Update();
    scene_->PostUpdate(Time::deltaTime());
    scene_->LateUpdate();
  }
  for (RuntimeService* service : services) service->Render(*this);
  if (scene_) scene_->FlushDestroyed();
  if (scenes_.HasPendingLoad()) LoadSceneNow(scenes_.TakePendingLoad());
  // Copied afresh, so a service made during this frame, even by the new scene's builder, already
  // gets its EndFrame.
  for (RuntimeService* service : ServicesForHook(endServices_)) service->EndFrame(*this);
}

void Runtime::RunFor(float seconds, float frameTime) {
  // The half-frame margin absorbs rounding: 1 second at 0.25 gives four steps, since 1.0 + 0.125
  // is no longer below 1.
  for (float elapsed = 0; elapsed + frameTime * 0.5f < seconds; elapsed += frameTime) Step(frameTime);
}

}  // namespace engine
