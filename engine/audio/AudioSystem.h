#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;
class AudioSource;
class AudioListener;
template <class T>
class LiveComponents;

// Advances every source's playback by the frame time and hands the playing voices to the device.
class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);
  int Priority() const override { return 100; }
  void PostUpdate(Scene& scene, float dt) override;

 private:
  LiveComponents<AudioSource>& sources_;
  LiveComponents<AudioListener>& listeners_;
  std::vector<Voice> voices_;  // this frame's, kept to spare an allocation per frame
};

}  // namespace engine
