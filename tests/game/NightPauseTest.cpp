/*
 * Checks that pausing stops everything that runs on game time, and that each cause of a pause ends
 * in its own way. A scripted input source supplies focus and screen size, the menu is set by a
 * direct call, and three readings (clock, falling height, tweened position) are compared before
 * and after a stretch of frames. Lost focus needs a tap on the overlay, while a closed menu or a
 * screen turned sideways lets the night go on by itself. The clock and its scale are static, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/screens/NightPause.h"
#include "tests/support/ScriptedInput.h"

namespace {

using engine::Time;
constexpr float kFrame = 1.0f / 60;

// The night's pause with what it must freeze: the game clock, a tween, a falling body.
class NightPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    runtime.Scenes().Register("Game", [this](engine::Scene& scene) {
      auto& director = scene.CreateObject("LevelManager");
      pause = &director.AddComponent<game::NightPause>();
      pause->overlay = &scene.CreateObject("pause");
      body = &scene.CreateObject("body");
      body->SetPosition({0, 100, 0});
      body->AddComponent<engine::Rigidbody>();
      body->AddComponent<engine::BoxCollider>();
      mover = &scene.CreateObject("mover");
    });
    runtime.LoadSceneNow("Game");
    runtime.Service<engine::Input>().AddSource(&source);
    // The tween's callbacks hold a copy of this pointer, so they reach the object without going
    // through the fixture.
    engine::SceneObject* moving = mover;
    runtime.ActiveScene()->System<engine::Tweens>().To([moving] { return moving->Position(); },
                                                       [moving](engine::Vec3 p) { moving->SetPosition(p); },
                                                       engine::Vec3(10, 0, 0), 10);
    // Sets the body falling and the tween moving before any pause, so that a frozen reading means
    // something was stopped. From a height of 100 the body has room to fall through the whole
    // test.
    Run(1);
  }
  void TearDown() override { Time::SetTimeScale(1); }
  void Run(float seconds) { runtime.RunFor(seconds, kFrame); }
  struct Clocks {
    float time, height, moved;
  };
  Clocks Now() const { return {Time::time(), body->Position().y, mover->Position().x}; }
  // Compares exactly, with no tolerance, because a paused night may not creep on by even a
  // fraction of a step.
  void ExpectFrozenSince(const Clocks& before) const {
    const Clocks now = Now();
    EXPECT_EQ(now.time, before.time);
    EXPECT_EQ(now.height, before.height);
    EXPECT_EQ(now.moved, before.moved);
  }

  engine::Runtime runtime;
  testsupport::ScriptedInput source;
  game::NightPause* pause = nullptr;
  engine::SceneObject* body = nullptr;
  engine::SceneObject* mover = nullptr;
};

TEST_F(NightPauseTest, LosingTheFocusOrGoingToTheBackgroundFreezesTheNightUntilTheOverlayIsTapped) {
  source.next.focused = false;
  runtime.Step(kFrame);
  EXPECT_TRUE(pause->Paused());
  EXPECT_TRUE(pause->overlay->ActiveSelf());
  const Clocks paused = Now();
  // Away for a long while, as a phone in the background: frames of any length pass nothing on.
  for (int i = 0; i < 30; ++i) runtime.Step(0.3f);
  // Nine seconds of frames have gone by, 30 of 0.3 s each.
  ExpectFrozenSince(paused);

  source.next.focused = true;
  Run(1);
  EXPECT_TRUE(pause->Paused()) << "back, but the overlay waits for a tap";
  ExpectFrozenSince(paused);

  // Called directly in place of the tap on the overlay.
  pause->Resume();
  EXPECT_FALSE(pause->overlay->ActiveSelf());
  runtime.Step(kFrame);
  const Clocks resumed = Now();
  EXPECT_NEAR(resumed.time - paused.time, kFrame, 1e-5f) << "the clock goes on where it stopped, without a jump";
  EXPECT_GT(resumed.moved, paused.moved);
  // The tween covers 10 units in 10 s, on average about 0.017 in a frame. The bound leaves room
  // for easing, but none for catching up on the seconds spent away.
  EXPECT_LT(resumed.moved - paused.moved, 0.05f);
}

TEST_F(NightPauseTest, AnOpenMenuFreezesTheNightWithoutTheOverlayAndClosingItGoesOn) {
  pause->SetInMenu(true);
  runtime.Step(kFrame);
  const Clocks paused = Now();
  Run(2);
  ExpectFrozenSince(paused);
  EXPECT_FALSE(pause->overlay->ActiveSelf());
  pause->SetInMenu(false);
  Run(0.5f);
  EXPECT_NEAR(Time::time() - paused.time, 0.5f, 1e-3f);
  EXPECT_LT(body->Position().y, paused.height);
}

TEST_F(NightPauseTest, AScreenHeldUprightFreezesTheNightAndTurningItSidewaysGoesOnWithoutATap) {
  // Taller than wide is what counts as upright.
  source.next.screenWidth = 1080;
  source.next.screenHeight = 2340;
  runtime.Step(kFrame);
  EXPECT_TRUE(pause->Paused());
  EXPECT_FALSE(pause->overlay->ActiveSelf()) << "the upright notice covers the screen, not the pause overlay";
  const Clocks upright = Now();
  Run(1);
  ExpectFrozenSince(upright);

  source.next.screenWidth = 2340;
  source.next.screenHeight = 1080;
  Run(0.5f);
  EXPECT_FALSE(pause->Paused());
  // The tolerance is a little more than one frame of 0.0167 s, as the frame that notices the turn
  // may itself still be frozen.
  EXPECT_NEAR(Time::time() - upright.time, 0.5f, 0.02f);

  // Away while upright: turning back alone is not enough, the overlay waits for its tap.
  source.next.focused = false;
  // The screen was lying at 2340 by 1080, so this swap stands it upright on the very frame the
  // focus goes, and the second lays it down again as the focus returns. Both causes then end
  // together, and only the lost focus still holds the pause.
  std::swap(source.next.screenWidth, source.next.screenHeight);
  runtime.Step(kFrame);
  source.next.focused = true;
  std::swap(source.next.screenWidth, source.next.screenHeight);
  Run(0.5f);
  EXPECT_TRUE(pause->Paused());
  EXPECT_TRUE(pause->overlay->ActiveSelf());
}

TEST_F(NightPauseTest, LeavingThePausedSceneStartsTheNextOneWithTheClockRunning) {
  runtime.Scenes().Register("Title", [](engine::Scene&) {});
  pause->SetInMenu(true);
  // Loaded with no frame in between, so the scale has to be restored by leaving the scene and not
  // by a later update of the pause.
  runtime.LoadSceneNow("Title");
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
