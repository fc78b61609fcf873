#include <gtest/gtest.h>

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

}  // namespace
