#include "platform/FramePacer.h"

#include <thread>

namespace platform {

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point deadline, Clock::time_point now,
                                                       int targetFrameRate) {
  if (targetFrameRate <= 0) return now;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
  const Clock::time_point next = deadline + frame;
  // Late: go on at once and count the next frames from now.
  return next < now ? now : next;
}

double FramePacer::Wait(int targetFrameRate) {
  deadline_ = NextDeadline(deadline_, Clock::now(), targetFrameRate);
  // Sleeping all the way leaves the processor to the rest of the machine; a sleep's overshoot of a few
  // tens of microseconds is far below what a player sees, and the next deadline counts from this one,
  // so the rate does not drift.
  std::this_thread::sleep_until(deadline_);
  const Clock::time_point now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return seconds;
}

}  // namespace platform
