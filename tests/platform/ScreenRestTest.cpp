/*
 * Checks when a page drops from its target frame rate to the lower resting one. Each test loads a
 * scene with a single camera, tells ScreenRest when input last came and asks it for the rate at a
 * later moment on the same clock, in seconds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "platform/ScreenRest.h"

namespace platformtest {
namespace {

using platform::ScreenRest;

struct RestCase {
  const char* name;
  bool postEffects;
  bool fading;
  double secondsSinceInput;
  int targetFrameRate;
  int expected;
};

TEST(ScreenRestTest, OnlyAStillPageWithNoRecentInputIsDrawnAtTheLowerRate) {
  // The first case may rest; the next three each change one condition and keep the full rate. The
  // last shows that resting never raises a lower target.
  const RestCase cases[] = {
      {"a still page, no input for a while", false, false, 5.0, 60, ScreenRest::kRestingFrameRate},
      {"a still page just touched", false, false, 0.2, 60, 60},
      {"a page fading in or out", false, true, 5.0, 60, 60},
      {"a played scene, its grain moving", true, false, 5.0, 60, 60},
      {"a target rate already below the resting one", false, false, 5.0, 24, 24},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime runtime;
    runtime.Scenes().Register("Page", [&c](engine::Scene& scene) {
      scene.CreateObject("Camera").AddComponent<engine::Camera>().postEffects = c.postEffects;
      if (c.fading) {
        // Shared by both closures, so the value outlives this lambda while the tween runs.
        auto value = std::make_shared<float>(0.0f);
        scene.System<engine::Tweens>().To([value] { return *value; }, [value](float v) { *value = v; }, 1, 10);
      }
    });
    runtime.LoadSceneNow("Page");
    runtime.Step(1.0f / 60.0f);
    ScreenRest rest;
    rest.NoteInput(100.0);
    EXPECT_EQ(rest.FrameRate(runtime, 100.0 + c.secondsSinceInput, c.targetFrameRate), c.expected);
  }
}

TEST(ScreenRestTest, AnyInputBringsTheFullRateBackAtOnce) {
  engine::Runtime runtime;
  runtime.Scenes().Register("Page", [](engine::Scene& scene) {
    scene.CreateObject("Camera").AddComponent<engine::Camera>().postEffects = false;
  });
  runtime.LoadSceneNow("Page");
  ScreenRest rest;
  rest.NoteInput(0);
  ASSERT_EQ(rest.FrameRate(runtime, 10, 60), ScreenRest::kRestingFrameRate);
  rest.NoteInput(10);
  EXPECT_EQ(rest.FrameRate(runtime, 10, 60), 60);
  // The quiet time counts as over at exactly kQuietSeconds, not only beyond it.
  EXPECT_EQ(rest.FrameRate(runtime, 10 + ScreenRest::kQuietSeconds, 60), ScreenRest::kRestingFrameRate);
}

}  // namespace
}  // namespace platformtest
