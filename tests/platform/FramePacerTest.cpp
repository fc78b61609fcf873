#include <gtest/gtest.h>
#include <time.h>

#include "platform/FramePacer.h"

namespace {

using platform::FramePacer;
using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FramePacerTest, NextDeadlineKeepsTheRateAndNeverCatchesUp) {
  const FramePacer::Clock::time_point start{};
  const auto frame = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  // On time: one frame after the last deadline.
  EXPECT_EQ(FramePacer::NextDeadline(start, start + milliseconds(5), 60), start + frame);
  // Late: no waiting, and the next frames count from now rather than rushing.
  const auto late = start + milliseconds(40);
  EXPECT_EQ(FramePacer::NextDeadline(start, late, 60), late);
  // No target: as fast as it goes.
  EXPECT_EQ(FramePacer::NextDeadline(start, start + microseconds(1), 0), start + microseconds(1));
}

// The processor time this thread has used.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

TEST(FramePacerTest, WaitingOutAFrameSleepsInsteadOfSpinning) {
  FramePacer pacer;
  pacer.Wait(60);
  const auto before = ThreadTime();
  for (int frame = 0; frame < 10; ++frame) pacer.Wait(60);
  // Ten frames are 167 ms; spinning the last 1.5 ms of each would take 15 ms of processor time.
  EXPECT_LT(ThreadTime() - before, milliseconds(5));
}

}  // namespace
