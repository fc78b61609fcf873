#pragma once

namespace engine {

// The frame clock. One per process; the runtime advances it, everything else reads it.
class Time {
 public:
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
  static constexpr float kFixedDeltaTime = 0.02f;

  // The game's clock: frame time scaled by timeScale, so that a paused game (scale 0) stands still.
  static float deltaTime() { return deltaTime_; }
  static float time() { return time_; }
  // The frame's own time and the time run, whatever the scale: for what goes on while the game is paused.
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double unscaledTime() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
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
  static inline float unscaledDeltaTime_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float timeScale_ = 1;
  static inline long frameCount_ = 0;
  static inline double realtime_ = 0;
};

}  // namespace engine
