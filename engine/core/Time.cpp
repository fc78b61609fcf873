/*
 * Advances the clocks once per frame: a 0.5 s frame adds all of it to realtime_, but 1/3 s to
 * unscaledTime_ and that times timeScale_ to time_.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float rawDeltaTime) {
  realtime_ += rawDeltaTime;
  unscaledDeltaTime_ = std::clamp(rawDeltaTime, 0.0f, kMaxDeltaTime);
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = 0;
  time_ = 0;
  unscaledDeltaTime_ = 0;
  unscaledTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
  realtime_ = 0;
}

}  // namespace engine
