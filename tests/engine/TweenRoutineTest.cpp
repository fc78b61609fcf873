/*
 * Runs coroutines through the tween system and checks in which frame they resume, and that
 * stopping them or losing their owner or scene destroys them. The routines write name@frame
 * entries to the fixture's log; the number is frame + 1 because the counter is raised only after a
 * step returns. A Guard local reports the destruction of its coroutine frame even when the body
 * never reaches its end.
 */
#include <gtest/gtest.h>

#include "engine/tween/Routine.h"
#include "tests/engine/TweenFixture.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using tweentest::TweenFixture;

class TweenRoutineTest : public TweenFixture {
 protected:
  // Sets its flag, if any, when the routine's frame is destroyed.
  struct Guard {
    bool* destroyed;
    ~Guard() {
      if (destroyed) *destroyed = true;
    }
  };

  Routine Waiter(float seconds, bool* destroyed = nullptr) {
    Guard guard{destroyed};
    log.push_back("begin@" + std::to_string(frame + 1));
    co_await WaitForSeconds(seconds);
    log.push_back("resumed@" + std::to_string(frame + 1));
  }

  Routine Ticker(bool* destroyed) {
    Guard guard{destroyed};
    for (;;) {
      co_await NextFrame();
      log.push_back("tick@" + std::to_string(frame + 1));
    }
  }

  // Refreshes twice a second by starting its successor, like the frame-rate counter.
  Routine Counter(const engine::Trackable& owner, bool* on) {
    log.push_back("count@" + std::to_string(frame + 1));
    co_await WaitForSeconds(0.5f);
    // The flag is read after the wait, so switching it off lets the current wait finish without a
    // successor. Both owner and on refer to objects outside the coroutine and must outlive it.
    if (*on) Tweens().StartRoutine(Counter(owner, on), owner);
  }
};

TEST_F(TweenRoutineTest, WaitForHalfASecondResumesOnceHalfASecondOfFrameTimeHasPassed) {
  FrameWithUpdate([&] { Tweens().StartRoutine(Waiter(0.5f), *driver); });
  EXPECT_EQ(log, (std::vector<std::string>{"begin@1"}));  // runs at once up to its first wait
  // Started in frame 1, the wait counts from frame 2, so 30 frames of 1/60 s end in frame 31. The
  // frames beyond that would show a second resume.
  Frames(40);
  EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "resumed@31"}));
  EXPECT_EQ(Tweens().RoutineCount(), 0);
}

TEST_F(TweenRoutineTest, NextFrameResumesInEachFollowingFrame) {
  FrameWithLateUpdate([&] { Tweens().StartRoutine(Ticker(nullptr), *driver); });
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"tick@2", "tick@3", "tick@4"}));
}

TEST_F(TweenRoutineTest, ARoutineRestartingItselfRunsEveryHalfSecondUntilSwitchedOff) {
  bool on = true;
  Tweens().StartRoutine(Counter(*driver, &on), *driver);
  // Started before the first frame, the first wait covers frames 1 to 30 and its successor's 31 to
  // 60. The third is waiting when the flag goes off and ends at frame 90 without logging.
  Frames(60);
  on = false;
  Frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"count@1", "count@30", "count@60"}));
  EXPECT_EQ(Tweens().RoutineCount(), 0);
}

TEST_F(TweenRoutineTest, StoppedRoutinesAreNeverResumedAndTheirFramesAreFreed) {
  using Stop = std::function<void(engine::Tweens&, engine::RoutineId, engine::SceneObject&)>;
  struct Case {
    const char* how;
    Stop stop;
  };
  const Case cases[] = {
      {"StopRoutine",
       [](engine::Tweens& tweens, engine::RoutineId id, engine::SceneObject&) { tweens.StopRoutine(id); }},
      {"StopAll", [](engine::Tweens& tweens, engine::RoutineId, engine::SceneObject& owner) { tweens.StopAll(owner); }},
      {"owner destroyed",
       [](engine::Tweens&, engine::RoutineId, engine::SceneObject& owner) { owner.GetScene().Destroy(owner); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    log.clear();
    bool destroyed = false;
    auto& owner = Scene().CreateObject("owner");
    const engine::RoutineId id = Tweens().StartRoutine(Ticker(&destroyed), owner);
    Frame();
    FrameWithUpdate([&] { c.stop(Tweens(), id, owner); });  // a destroy takes effect at the end of this frame
    log.clear();
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Tweens().RoutineCount(), 0);
    // In the last case the owner is already gone and its reference dangles, so it is looked up by
    // name first. A live one is removed so that the next case starts with a single "owner".
    if (Scene().Find("owner")) Scene().Destroy(owner);
    Frame();
  }
}

TEST_F(TweenRoutineTest, UnloadingTheSceneDestroysWaitingRoutines) {
  bool destroyed = false;
  Tweens().StartRoutine(Waiter(10, &destroyed), *driver);
  runtime.Scenes().Register("Other", [](engine::Scene&) {});
  runtime.Scenes().LoadScene("Other");
  Frame();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(log, (std::vector<std::string>{"begin@1"}));
}

}  // namespace
