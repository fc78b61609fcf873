#pragma once

namespace engine {

class Scene;

// A per-scene service stepped by the frame (physics world, navigation, tweens, audio).
// Lower priority runs first within a phase.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual int Priority() const { return 0; }
  // After the fixed steps, before any component's Update (pointer routing).
  virtual void PreUpdate(Scene& /*scene*/, float /*dt*/) {}
  // After every component's FixedUpdate, once per fixed step.
  virtual void FixedStep(Scene& /*scene*/, float /*dt*/) {}
  // After every component's Update, before LateUpdate.
  virtual void PostUpdate(Scene& /*scene*/, float /*dt*/) {}
};

}  // namespace engine
