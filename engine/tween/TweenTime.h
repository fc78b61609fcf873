#pragma once

namespace engine {

// How tween clocks compare times. Frame times such as 1/60 s are not exact in binary, so a time reached within a
// microsecond counts as reached: a callback at 0.4 s fires in the 24th frame of 1/60 s, not the 25th.
struct TweenTime {
  static constexpr double kTolerance = 1e-6;
  static bool Reached(double now, double moment) { return now + kTolerance >= moment; }
};

}  // namespace engine
