/*
 * Checks how an Animator switches states, counts time and hands clip time to a state's motion.
 * Each test loads a small scene whose single object has an idle state, a looping walk one second
 * long and a kill that runs half a second without looping. Tests advance it with fixed steps of
 * 0.25 seconds, so the expected times are simple sums. The walk's motion records the times it is
 * given and the kill's moves the object, which makes both visible from outside.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ContentFault.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Animator;
using engine::SceneObject;

class AnimatorTest : public ::testing::Test {
 protected:
  std::vector<float> walkTimes;
  // Declared after walkTimes and so destroyed before it, because the scene's walk motion writes
  // into that vector.
  engine::Runtime runtime;
  Animator* animator = nullptr;

  void SetUp() override {
    // Registering only stores the builder; the load below runs it, and animator is null until
    // then.
    runtime.Scenes().Register("Fixture", [this](engine::Scene& scene) {
      animator = &scene.CreateObject("StrangeGuy").AddComponent<Animator>();
      animator->AddState("Idle")
          .AddState("HumanoidWalk", true, 1.0f, [this](SceneObject&, float t) { walkTimes.push_back(t); })
          .AddState("killPlayer", false, 0.5f, [](SceneObject& object, float t) {
            object.SetPosition({0, 0, t});
          });
    });
    runtime.LoadSceneNow("Fixture");
  }
};

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndTimeInStateFollowsFrameTimeAndSpeed) {
  EXPECT_EQ(animator->CurrentState(), "Idle");
  // Time passes in Idle first, so the zero after Play shows that the count restarts with the new
  // state.
  runtime.Step(0.25f);
  animator->Play("HumanoidWalk");
  EXPECT_EQ(animator->CurrentState(), "HumanoidWalk");
  EXPECT_EQ(animator->TimeInState(), 0.0f);
  runtime.Step(0.25f);
  // The speed scales later steps only: 0.25 + 0.25 * 2 = 0.75, which is also the normalized time
  // as the clip lasts one second.
  animator->speed = 2;
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(animator->TimeInState(), 0.75f);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.75f);
  animator->Play("HumanoidWalk");  // repeated every frame by a chaser: no restart
  EXPECT_FLOAT_EQ(animator->TimeInState(), 0.75f);
}

TEST_F(AnimatorTest, UnknownStateIsAContentFaultReportedOnceAndIgnored) {
  animator->Play("HumanoidWalk");
  runtime.Step(0.25f);
  // Fault mode, fault count and log are shared by the whole process, so the mode is put back
  // afterwards and the count is compared with its earlier value.
  const engine::ContentFault::Mode mode = engine::ContentFault::GetMode();
  engine::ContentFault::SetMode(engine::ContentFault::Mode::Log);
  const int faults = engine::ContentFault::Count();
  engine::Log::SetMuted(true);
  engine::Log::ClearRecent();
  animator->Play("HumanoidRun");
  animator->Play("HumanoidRun");
  engine::Log::SetMuted(false);
  engine::ContentFault::SetMode(mode);
  EXPECT_EQ(engine::Log::Recent(), (std::vector<std::string>{"Fixture/StrangeGuy Animator: no state \"HumanoidRun\""}));
  EXPECT_EQ(engine::ContentFault::Count(), faults + 1);
  EXPECT_EQ(animator->CurrentState(), "HumanoidWalk");
  EXPECT_FLOAT_EQ(animator->TimeInState(), 0.25f);
}

TEST_F(AnimatorTest, MotionGetsTheClipTimeWrappedWhenLoopingAndHeldWhenNot) {
  animator->Play("HumanoidWalk");
  // Six steps make 1.5 seconds. The fourth lands on the clip's end and must give 0, not 1.
  for (int i = 0; i < 6; ++i) runtime.Step(0.25f);
  const std::vector<float> wrapped{0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f};
  ASSERT_EQ(walkTimes.size(), wrapped.size());
  for (std::size_t i = 0; i < wrapped.size(); ++i) EXPECT_NEAR(walkTimes[i], wrapped[i], 1e-5f);

  animator->Play("killPlayer");
  // Four steps make one second in a half-second clip: the motion is held at 0.5, while the
  // normalized time runs on to 1.0 / 0.5 = 2.
  for (int i = 0; i < 4; ++i) runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(animator->Object().Position().z, 0.5f);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 2.0f);
  EXPECT_EQ(walkTimes.size(), wrapped.size());  // only the current state moves the figure
}

}  // namespace
