#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float rawDeltaTime) {
  realtime_ += rawDeltaTime;
  deltaTime_ = std::clamp(rawDeltaTime, 0.0f, kMaxDeltaTime);
  time_ += deltaTime_;
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = 0;
  time_ = 0;
  frameCount_ = 0;
  realtime_ = 0;
}

}  // namespace engine
