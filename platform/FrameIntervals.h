#pragma once

#include <array>

namespace platform {

// What the render scale can go by where the drawing's own time cannot be read without stalling (a
// browser's WebGL): the intervals between the frames shown. The median of the last few is taken, so that a
// hitch (a shader compiled, a scene loaded) is not read as a heavier scene. A frame shown on time may
// have taken anything up to its interval; the estimate puts it at kOnTimeShare of it, which the
// ResolutionScaler neither lowers nor raises the scale for: a device that keeps the display's rate keeps
// its scale, one that misses frames lowers it, and a display faster than the target leaves room to grow.
class FrameIntervals {
 public:
  static constexpr int kWindow = 9;
  static constexpr float kOnTimeShare = 0.75f;

  // A frame began at this time, in milliseconds.
  void FrameStarted(double milliseconds);
  // The drawing's estimated milliseconds; 0 until kWindow intervals are known.
  float DrawEstimate() const;

 private:
  std::array<float, kWindow> intervals_{};
  int count_ = 0;
  int next_ = 0;
  double last_ = -1;
};

}  // namespace platform
