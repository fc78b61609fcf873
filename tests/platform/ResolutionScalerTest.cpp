/*
 * Feeds ResolutionScaler simulated frames in a closed loop: each frame's cost is worked out from
 * the current scale and handed to Measure, which may change the scale that the next frame is
 * costed with. The tests look at where the scale settles, how fast it recovers after a load and
 * whether single slow frames move it. Reset comes before the first Measure, since it sets the
 * level that the scale starts from.
 */
#include <gtest/gtest.h>

#include "platform/ResolutionScaler.h"

namespace {

using platform::ResolutionScaler;

constexpr float kFrame = 1000.0f / 60.0f;

// A frame whose drawing costs a fixed part and a part that goes with the pixels drawn.
float DrawCost(float scale, float fixedMs, float fullScaleMs) { return fixedMs + fullScaleMs * scale * scale; }

void RunFrames(ResolutionScaler& scaler, int frames, float fixedMs, float fullScaleMs) {
  for (int i = 0; i < frames; ++i) scaler.Measure(DrawCost(scaler.Scale(), fixedMs, fullScaleMs), kFrame);
}

TEST(ResolutionScalerTest, HoldsTheFrameTimeByLoweringTheScaleAndNeverGoesOverTheLevel) {
  struct Case {
    float fixedMs;
    float fullScaleMs;
  };
  // Light, heavy and far too heavy scenes.
  for (const Case c : {Case{2, 6}, Case{4, 30}, Case{5, 200}}) {
    ResolutionScaler scaler;
    scaler.Reset(1.0f);
    RunFrames(scaler, 600, c.fixedMs, c.fullScaleMs);
    const float settled = scaler.Scale();
    EXPECT_LE(settled, 1.0f);
    EXPECT_GE(settled, ResolutionScaler::kMinScale);
    // At the minimum the scale can go no lower, so the budget is only demanded above it. For 4 and
    // 30 the scale must end near 0.649 or below: 4 + 30 * 0.649 * 0.649 is about 16.64 ms, just
    // under 16.67.
    if (settled > ResolutionScaler::kMinScale) {
      EXPECT_LE(DrawCost(settled, c.fixedMs, c.fullScaleMs), kFrame) << c.fullScaleMs;
    }
    // Once settled it stays put: no frame over the budget in the next ten seconds.
    int over = 0;
    for (int i = 0; i < 600; ++i) {
      const float cost = DrawCost(scaler.Scale(), c.fixedMs, c.fullScaleMs);
      over += cost > kFrame && scaler.Scale() > ResolutionScaler::kMinScale ? 1 : 0;
      scaler.Measure(cost, kFrame);
    }
    EXPECT_EQ(over, 0) << c.fullScaleMs;
  }
  ResolutionScaler light;
  light.Reset(0.75f);
  RunFrames(light, 600, 1, 2);
  EXPECT_FLOAT_EQ(light.Scale(), 0.75f) << "a light scene keeps the level's scale";
}

TEST(ResolutionScalerTest, ComesBackUpSlowlyWhenTheLoadGoesAndResetReturnsToTheLevel) {
  ResolutionScaler scaler;
  scaler.Reset(1.0f);
  RunFrames(scaler, 300, 4, 40);
  const float loaded = scaler.Scale();
  ASSERT_LT(loaded, 0.7f);
  // Thirty frames are half a second at 60 per second, too short for a full recovery; the 1200
  // below are twenty seconds.
  RunFrames(scaler, 30, 2, 5);
  EXPECT_LT(scaler.Scale(), 0.8f) << "no jump back at the first light frame";
  RunFrames(scaler, 1200, 2, 5);
  EXPECT_FLOAT_EQ(scaler.Scale(), 1.0f);
  RunFrames(scaler, 300, 4, 40);
  scaler.Reset(0.875f);
  EXPECT_FLOAT_EQ(scaler.Scale(), 0.875f);
}

TEST(ResolutionScalerTest, ALoneHitchLeavesTheScaleAlone) {
  ResolutionScaler scaler;
  scaler.Reset(0.75f);
  RunFrames(scaler, 100, 2, 5);
  for (int i = 0; i < 10; ++i) {
    scaler.Measure(120, kFrame);
    RunFrames(scaler, 20, 2, 5);
  }
  EXPECT_FLOAT_EQ(scaler.Scale(), 0.75f);
}

}  // namespace
