#pragma once

namespace engine {

// How tween clocks compare times. Frame times such as 1/60 s are not exact in binary, so a time reached within a
// microsecond counts as reached: twenty frames of 0.02 s reach a callback at 0.4 s, not twenty-one.
struct TweenTime {
  static constexpr double kTolerance = 1e-6;
  static bool Reached(double now, double moment) { return now + kTolerance >= moment; }
};

}  // namespace engine
