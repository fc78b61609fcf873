#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/FrameIntervals.h"
#include "platform/ResolutionScaler.h"

namespace {

using platform::FrameIntervals;
using platform::ResolutionScaler;

constexpr float kTarget = 1000.0f / 60.0f;

// A browser: a frame whose work is done is shown at the next refresh of the display, so the intervals
// the page sees are whole refreshes. The work costs a fixed part and a part that goes with the pixels.
struct Browser {
  float refreshMs;
  float fixedMs;
  float fullScaleMs;
  // Two frames now and then far longer than the rest (a scene loaded, then its shaders compiled).
  int hitchEvery = 0;
  float hitchMs = 0;

  // The scale the renderer settles at after a minute of frames, fed by the intervals alone.
  float Settle(float levelScale) const {
    ResolutionScaler scaler;
    scaler.Reset(levelScale);
    FrameIntervals intervals;
    double now = 0;
    for (int frame = 1; frame <= 3600; ++frame) {
      intervals.FrameStarted(now);
      scaler.Measure(intervals.DrawEstimate(), kTarget);
      const float scale = scaler.Scale();
      float work = fixedMs + fullScaleMs * scale * scale;
      if (hitchEvery > 0 && frame % hitchEvery < 2) work += hitchMs;
      now += std::max(1.0f, std::ceil(work / refreshMs)) * refreshMs;
    }
    return scaler.Scale();
  }
};

TEST(FrameIntervalsTest, TheScaleFollowsTheFramesTheBrowserShows) {
  struct Case {
    const char* what;
    Browser browser;
    float minScale;
    float maxScale;
  };
  const Case cases[] = {
      {"a fast phone keeps its level's scale", {kTarget, 2, 8}, 1.0f, 1.0f},
      {"a fast phone keeps it through hitches", {kTarget, 2, 8, 40, 300}, 1.0f, 1.0f},
      {"a slow one lowers it until the frames come on time", {kTarget, 3, 40}, 0.4f, 0.75f},
      {"software GL far over the frame goes to the lowest", {kTarget, 5, 2000}, 0.4f, 0.4f},
  };
  for (const Case& c : cases) {
    const float settled = c.browser.Settle(1.0f);
    EXPECT_GE(settled, c.minScale) << c.what;
    EXPECT_LE(settled, c.maxScale) << c.what;
    // Where it settled, the work fits a refresh (unless even the lowest scale cannot).
    if (settled > ResolutionScaler::kMinScale) {
      EXPECT_LE(c.browser.fixedMs + c.browser.fullScaleMs * settled * settled, c.browser.refreshMs) << c.what;
    }
  }
}

TEST(FrameIntervalsTest, AFasterDisplayThanTheTargetLeavesRoomToGrowBack) {
  // At 120 Hz a frame on time takes half the target's time: after a heavy stretch lowered the scale, it
  // climbs back to the level's.
  const Browser display{1000.0f / 120.0f, 1, 6};
  ResolutionScaler scaler;
  scaler.Reset(1.0f);
  FrameIntervals intervals;
  double now = 0;
  for (int frame = 0; frame < 3600; ++frame) {
    intervals.FrameStarted(now);
    scaler.Measure(intervals.DrawEstimate(), kTarget);
    const float work = frame < 300 ? 40.0f : display.fixedMs + display.fullScaleMs * scaler.Scale() * scaler.Scale();
    if (frame == 299) {
      EXPECT_LT(scaler.Scale(), 0.8f) << "the heavy stretch lowers the scale";
    }
    now += std::max(1.0f, std::ceil(work / display.refreshMs)) * display.refreshMs;
  }
  EXPECT_FLOAT_EQ(scaler.Scale(), 1.0f);
}

TEST(FrameIntervalsTest, NothingIsEstimatedBeforeAWindowOfIntervalsAndTimeGoingBackIsNoInterval) {
  FrameIntervals intervals;
  double now = 1000;
  for (int i = 0; i < FrameIntervals::kWindow; ++i) {
    intervals.FrameStarted(now);
    EXPECT_EQ(intervals.DrawEstimate(), 0) << i;
    now += 20;
  }
  // A clock that jumps back counts nothing; the window fills with true intervals only.
  intervals.FrameStarted(now - 500);
  EXPECT_EQ(intervals.DrawEstimate(), 0);
  intervals.FrameStarted(now - 480);
  EXPECT_FLOAT_EQ(intervals.DrawEstimate(), 20 * FrameIntervals::kOnTimeShare);
}

}  // namespace
