/*
 * Scripted fingers drag across an on-screen field, and the tests read back how far the camera
 * turned or what the field reports. The fixture builds one scene in which the engine's touch field
 * feeds the camera's look script, while the game's own field sits on the same object and is
 * checked by itself. Each test edits the source's next finger state and then steps the runtime,
 * since a change counts only once a frame has run. The last test stands apart and checks a timed
 * slide with its own runtime.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchField.h"
#include "game/player/LinearMove.h"
#include "game/player/MyTouchField.h"
#include "game/player/cameraMove.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/ScriptedInput.h"

namespace {

using engine::Vec2;

// A 1280x720 screen: the look field covers the right half, the camera sits at the origin.
class TouchLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sensitivity is static and outlives a test, and one test below leaves it at 0, so each
    // test starts by putting 10 back.
    game::CrossScenesInformation::sensi = 10;
    runtime.Scenes().Register("Look", [this](engine::Scene& scene) {
      auto& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::RectTransform>().Stretch();
      auto& fieldObject = scene.CreateObject("touchfield", &canvas);
      fieldObject.AddComponent<engine::RectTransform>().Size({640, 720}).At({320, 0});
      fieldObject.AddComponent<engine::Image>();
      field = &fieldObject.AddComponent<engine::TouchField>();
      own = &fieldObject.AddComponent<game::MyTouchField>();
      camera = &scene.CreateObject("MainCamera");
      camera->AddComponent<game::cameraMove>().touchField = field;
    });
    // The builder above runs during this load, so field, own and camera are null until it returns.
    runtime.LoadSceneNow("Look");
    runtime.Service<engine::Input>().AddSource(&source);
  }
  void Step(float dt = 1.0f / 30.0f) { runtime.Step(dt); }

  engine::Runtime runtime;
  testsupport::ScriptedInput source;
  engine::TouchField* field = nullptr;
  game::MyTouchField* own = nullptr;
  engine::SceneObject* camera = nullptr;
};

// The drag is measured from frame to frame: the first step only sets the finger down, the second
// moves it 10 px up, and the third 30 px right with the height unchanged, which gives 30 × 10 / 60
// = 5° of yaw.
TEST_F(TouchLookTest, TenPixelsUpTiltTheViewUpBySixtiethsOfTheSensitivity) {
  source.Press(1, {900, 300});
  Step();
  source.next.fingers[0].position = {900, 310};
  Step();
  // 10 px × sensitivity 10 / 60 = 1.67° of pitch on a 720-pixel-high screen, taken off x (so the view tilts up).
  EXPECT_NEAR(camera->LocalEulerAngles().x, 360.0f - 10.0f / 6.0f, 1e-3f);
  source.next.fingers[0].position = {930, 310};
  Step();
  EXPECT_NEAR(camera->LocalEulerAngles().y, 5.0f, 1e-3f);
}

TEST_F(TouchLookTest, AnInvertedLookTiltsDownAsTheFingerGoesUp) {
  game::CrossScenesInformation::settings.invertLook = true;
  source.Press(1, {900, 300});
  Step();
  source.next.fingers[0].position = {930, 310};
  Step();
  // The setting is static, so it goes back before the checks; the camera has already turned by
  // then.
  game::CrossScenesInformation::settings.invertLook = false;
  EXPECT_NEAR(camera->LocalEulerAngles().x, 10.0f / 6.0f, 1e-3f) << "down";
  EXPECT_NEAR(camera->LocalEulerAngles().y, 5.0f, 1e-3f) << "the turn is not inverted";
}

// Distances scale to a 720-pixel-high screen. At 1080 the four moves are 30 px each, 120 px in
// all, and 120 × 720 / 1080 = 80; at 480 they are 13.3 px each, 53.3 px in all, and 53.3 × 720 /
// 480 is 80 again.
TEST_F(TouchLookTest, TheSameSwipeTurnsAsFarAtAnyFrameRateAndOnAnyScreenHeight) {
  // A swipe over a ninth of the screen's height, dragged in steps over several frames.
  struct Case {
    float frameTime;
    int screenHeight;
  };
  for (const Case c : {Case{1.0f / 12, 720}, Case{1.0f / 43, 720}, Case{1.0f / 60, 1080}, Case{1.0f / 30, 480}}) {
    SCOPED_TRACE(c.screenHeight);
    // The cases share one camera, so the turn of the case before must be cleared.
    camera->SetLocalEulerAngles({0, 0, 0});
    source.next.screenHeight = c.screenHeight;
    source.next.screenWidth = c.screenHeight * 16 / 9;
    const float x = source.next.screenWidth * 0.75f;
    source.Press(1, {x, 10});
    Step(c.frameTime);
    for (int step = 1; step <= 4; ++step) {
      source.next.fingers[0].position = {x + c.screenHeight / 36.0f * step, 10};
      Step(c.frameTime);
    }
    source.Release(1);
    Step(c.frameTime);
    // 80 px on the 720-pixel reference × 10 / 60.
    EXPECT_NEAR(camera->LocalEulerAngles().y, 80.0f / 6.0f, 1e-2f);
  }
}

TEST_F(TouchLookTest, TheViewStaysWhileTheFieldIsHiddenOrTheSensitivityIsZero) {
  struct Case {
    bool fieldActive;
    float sensi;
  };
  // Each case switches off one thing and leaves the other working, so the view can stay still for
  // that one reason only.
  for (const Case c : {Case{false, 10}, Case{true, 0}}) {
    camera->SetLocalEulerAngles({0, 0, 0});
    field->Object().SetActive(c.fieldActive);
    game::CrossScenesInformation::sensi = c.sensi;
    source.Press(1, {900, 300});
    Step();
    // At sensitivity 10 with the field shown, this drag of 50 px across and 80 px up would turn
    // the view by about 8.3° and 13.3°.
    source.next.fingers[0].position = {950, 380};
    Step();
    EXPECT_NEAR(glm::length(camera->LocalEulerAngles()), 0.0f, 1e-4f);
    source.Release(1);
    Step();
    Step();
  }
}

TEST_F(TouchLookTest, OwnFieldAdoptsOnlyFingersThatBeginInsideAndFollowsTheTrackedOne) {
  source.Press(1, {100, 300});  // begins outside, then slides in: never adopted
  Step();
  source.next.fingers[0].position = {900, 300};
  Step();
  EXPECT_FALSE(own->pressed);
  source.Press(2, {800, 200});
  Step();
  EXPECT_TRUE(own->pressed);
  // The tracked value is a position in the finger list, not a finger's id: finger 2 came second,
  // so it is 1.
  EXPECT_EQ(own->pressingFinger, 1);
  EXPECT_EQ(own->TouchDist, Vec2(0));
  source.Press(3, {1000, 200});  // a second finger inside while one is tracked is ignored
  source.next.fingers[1].position = {815, 190};
  Step();
  EXPECT_EQ(own->pressingFinger, 1);
  EXPECT_EQ(own->TouchDist, Vec2(15, -10));
  source.Release(2);
  Step();
  EXPECT_FALSE(own->pressed);
  EXPECT_EQ(own->TouchDist, Vec2(0));
}

TEST_F(TouchLookTest, OwnFieldTreatsATrackedIndexPastTheListAsTheEndOfItsFinger) {
  source.Press(1, {100, 100});
  source.Press(2, {900, 300});
  Step();
  ASSERT_EQ(own->pressingFinger, 1);
  // Both fingers lift in one frame; two frames later the list is empty, then a new finger comes.
  source.Release(1);
  source.Release(2);
  Step();
  Step();
  // The new finger takes index 0 while index 1 was the tracked one, and it lands outside the
  // field, so nothing may be adopted.
  source.Press(4, {100, 100});
  Step();
  EXPECT_FALSE(own->pressed);
  EXPECT_EQ(own->TouchDist, Vec2(0));
}

TEST(LinearMoveTest, SlidesToItsEndPositionOverItsDuration) {
  engine::Runtime runtime;
  engine::SceneObject* mover = nullptr;
  runtime.Scenes().Register("Slide", [&](engine::Scene& scene) {
    mover = &scene.CreateObject("door");
    auto& move = mover->AddComponent<game::LinearMove>();
    move.endPos = {0, 0, 4};
    move.duration = 2;
  });
  runtime.LoadSceneNow("Slide");
  // Half the duration at an even speed would give exactly z 2, so being past it shows the easing.
  // The second run takes the total to 2.1 s, just over the duration of 2.
  runtime.RunFor(1.0f);
  EXPECT_GT(mover->Position().z, 2.0f);  // the default easing slows into its end
  EXPECT_LT(mover->Position().z, 4.0f);
  runtime.RunFor(1.1f);
  EXPECT_NEAR(mover->Position().z, 4.0f, 1e-5f);
}

}  // namespace
