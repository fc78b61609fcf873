#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// The far-off sounds of a night: now and then, after a random wait, one of the clips plays from a
// random direction some way off around the listener, at a slightly random pitch, so that a night is
// never silent and never quite still. Its own random numbers leave the game's stream alone.
class AmbienceBed : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> distant;   // a world-positioned source, moved for each sound
  engine::Handle<engine::SceneObject> listener;  // the sounds come from around it
  std::vector<engine::AudioClipRef> clips;
  float minInterval = 8;  // seconds between two sounds
  float maxInterval = 20;
  float minDistance = 6;  // metres from the listener
  float maxDistance = 15;
  float minPitch = 0.9f;
  float maxPitch = 1.1f;
  std::uint32_t seed = 1;

  void Start() override;
  void Update() override;

 private:
  float Uniform(float low, float high);
  void PlayOne();

  std::minstd_rand random_;
  float untilNext_ = 0;
};

}  // namespace game
