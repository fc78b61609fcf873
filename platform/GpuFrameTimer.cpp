// What the desktop's timestamp queries and the browser's elapsed-time queries share.
#include "platform/GpuFrameTimer.h"

namespace platform {

float GpuFrameTimer::TotalMilliseconds() const {
  float total = 0;
  for (const float ms : passMilliseconds_) total += ms;
  return total;
}

bool GpuFrameTimer::TakeFresh() {
  const bool fresh = fresh_;
  fresh_ = false;
  return fresh;
}

}  // namespace platform
