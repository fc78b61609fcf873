#pragma once

#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

// Advances every source's playback by the frame time and hands the playing voices to the device.
class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene&) {}
  int Priority() const override { return 100; }
  void PostUpdate(Scene& scene, float dt) override;
};

}  // namespace engine
