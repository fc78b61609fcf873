/*
 * Keeps the last nine frame intervals in a ring and estimates the drawing time from their median.
 */
#include "platform/FrameIntervals.h"

#include <algorithm>

namespace platform {

void FrameIntervals::FrameStarted(double milliseconds) {
  // The first call only sets the starting time, as last_ begins at -1.
  if (last_ >= 0 && milliseconds > last_) {
    intervals_[static_cast<std::size_t>(next_)] = static_cast<float>(milliseconds - last_);
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
  }
  last_ = milliseconds;
}

float FrameIntervals::DrawEstimate() const {
  if (count_ < kWindow) return 0;
  std::array<float, kWindow> sorted = intervals_;
  // Eight intervals of 16 ms and one of 200 give a median of 16, so an estimate of 12.
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  return sorted[kWindow / 2] * kOnTimeShare;
}

}  // namespace platform
