#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/runtime/RuntimeService.h"

namespace engine {

// One sound the mixer should be playing this frame.
struct Voice {
  std::uint64_t id = 0;  // stays the same for one playback
  AudioClipRef clip;
  double time = 0;  // seconds into the clip
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool spatial = false;
  Vec3 position{0};
  float minDistance = 1;
  float maxDistance = 30;
};

struct ListenerPose {
  Vec3 position{0};
  Vec3 forward{0, 0, 1};
  Vec3 up{0, 1, 0};
};

// The sound card behind the audio system. The null device plays nothing; playback still advances,
// so a clip ends when it would have.
class AudioDevice : public RuntimeService {
 public:
  // The voices of this frame; voices missing from the list stop.
  virtual void Submit(const ListenerPose& /*listener*/, const std::vector<Voice>& /*voices*/) {}
  // Silences everything (window lost focus) without losing playback positions.
  virtual void SetPaused(bool /*paused*/) {}
  virtual bool IsReal() const { return false; }
};

}  // namespace engine
