#pragma once

#include <chrono>

namespace platform {

// Holds the frame rate at a target by sleeping off the rest of each frame, never spinning. A frame
// that ran long is not made up for by rushing the next ones.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  FramePacer() : last_(Clock::now()), deadline_(last_) {}
  // Waits until the frame's time at targetFrameRate is used up (no wait when it is 0 or less) and
  // returns the seconds since the previous call.
  double Wait(int targetFrameRate);
  // The deadline after the given one, seen at now.
  static Clock::time_point NextDeadline(Clock::time_point deadline, Clock::time_point now, int targetFrameRate);

 private:
  Clock::time_point last_;
  Clock::time_point deadline_;
};

}  // namespace platform
