#pragma once

namespace engine {

// The frame clock. One per process; the runtime advances it, everything else reads it.
class Time {
 public:
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
  static constexpr float kFixedDeltaTime = 0.02f;

  static float deltaTime() { return deltaTime_; }
  static float time() { return time_; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static long frameCount() { return frameCount_; }
  // Seconds since the runtime started, not capped per frame.
  static double realtimeSinceStartup() { return realtime_; }

  // Runtime only.
  static void BeginFrame(float rawDeltaTime);
  static void SetFixedStepTime(float seconds) { deltaTime_ = seconds; }
  static void Reset();

 private:
  static inline float deltaTime_ = 0;
  static inline float time_ = 0;
  static inline long frameCount_ = 0;
  static inline double realtime_ = 0;
};

}  // namespace engine
