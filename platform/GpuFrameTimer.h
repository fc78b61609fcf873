#pragma once

#include <array>

#include "platform/FrameIntervals.h"
#include "platform/Gl.h"

namespace platform {

// Times the passes of a frame where the drawing happens (on the GPU, or on software GL's threads)
// with GL's timer queries, read back a few frames later so that nothing waits for them. A browser
// without them has its frames timed as a whole, by the intervals between them.
class GpuFrameTimer {
 public:
  enum Pass { kShadow, kScene, kPost, kUi, kPassCount };

  GpuFrameTimer();
  ~GpuFrameTimer();
  GpuFrameTimer(const GpuFrameTimer&) = delete;
  GpuFrameTimer& operator=(const GpuFrameTimer&) = delete;

  // Before the frame's first pass; also takes in the results of an earlier frame that are ready.
  void BeginFrame();
  // After each pass, in order; a pass not drawn this frame is marked anyway and takes no time.
  void EndPass(Pass pass);

  // The latest frame read back: milliseconds per pass and in all; 0 until one is.
  float Milliseconds(Pass pass) const { return passMilliseconds_[pass]; }
  float TotalMilliseconds() const;
  // Whether the totals are new since the last call: one measured frame is used once.
  bool TakeFresh();

 private:
  static constexpr int kFramesInFlight = 4;
  using Stamps = std::array<GLuint, kPassCount + 1>;

  std::array<Stamps, kFramesInFlight> queries_{};
  std::array<bool, kFramesInFlight> issued_{};
  std::array<float, kPassCount> passMilliseconds_{};
  int current_ = 0;
  bool fresh_ = false;
  // The browser's: whether it has timer queries, whether this frame is timed by them (not while the
  // next slot still waits for its answer), and the frames' intervals where it has none.
  bool queriesSupported_ = true;
  bool timing_ = false;
  FrameIntervals intervals_;
};

}  // namespace platform
