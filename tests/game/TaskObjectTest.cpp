/*
 * Tests TaskObject, which tracks the work done on one aimed task. Set picks the task and takes its
 * kind from the parent's name, Process adds seconds times the kind's rate to value and runs the
 * completion effect at 1, and Reset drops value to a whole step when the player lets go. The
 * fixture loads an empty scene, and each test hangs its task objects under parents with the names
 * it needs. Tests with a fresh record start without any kind, while those using the shared record
 * rely on what it keeps from one target to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/GameLayers.h"
#include "game/tasks/TaskObject.h"

namespace {

using engine::SceneObject;

class TaskObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().Register("Game", [](engine::Scene&) {});
    runtime.LoadSceneNow("Game");
  }
  engine::Scene& Scene() { return *runtime.ActiveScene(); }

  // A task object "name" under a parent "parentName", drawn with a sprite and an outline.
  SceneObject& Task(const std::string& parentName, const std::string& name = "task") {
    SceneObject& parent = Scene().CreateObject(parentName);
    return TaskUnder(parent, name);
  }
  // Separate from Task so that several pieces can share one parent, as the trash test needs. The
  // sprite and the outline must be there because the alpha helpers below read them without a
  // check.
  SceneObject& TaskUnder(SceneObject& parent, const std::string& name) {
    SceneObject& task = Scene().CreateObject(name, &parent);
    task.SetLayer(game::GameLayers::kTask);
    task.AddComponent<engine::SpriteRenderer>();
    task.AddComponent<engine::Outline>();
    return task;
  }
  SceneObject& Child(SceneObject& parent, const std::string& name, bool active) {
    SceneObject& child = Scene().CreateObject(name, &parent);
    child.SetActive(active);
    return child;
  }
  static float SpriteAlpha(const SceneObject& task) { return task.GetComponent<engine::SpriteRenderer>()->color.a; }
  static float OutlineAlpha(const SceneObject& task) { return task.GetComponent<engine::Outline>()->frontColor.a; }

  // Declared before record and so destroyed after it, which keeps the scene's objects alive for as
  // long as the record that points at them.
  engine::Runtime runtime;
  game::TaskObject record;
};

TEST_F(TaskObjectTest, TheKindFromTheParentsNameSetsRateAndSteps) {
  const struct {
    const char* parentName;
    float rate;
    int steps;
  } kinds[] = {
      {"rocker3", 0.2f, 3},       {"grafiti(Clone)", 0.3f, 2},  {"distribution", 0.2f, 3}, {"trash (2)", 1, 1},
      {"newWindow", 1, 1},        {"crackedWindow", 0.5f, 2},   {"huda(Clone)", 0.3f, 1},  {"faceDirt", 0.3f, 2},
      {"strawDoll (1)", 0.2f, 3}, {"handDirt(Clone)", 0.3f, 2},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.parentName);
    // A new record for each name: a shared one would keep the previous rate and steps when a name
    // is not recognised, and could hide the failure.
    game::TaskObject fresh;
    fresh.Set(Task(k.parentName));
    fresh.Process(0.5f);
    // Half a second at rate 0.2 gives 0.1, and at the highest rate, 1, it gives 0.5, so no kind is
    // finished here. The names also show that digits, spaces and "(Clone)" do not change the kind.
    EXPECT_FLOAT_EQ(fresh.value, std::min(1.0f, k.rate * 0.5f));
    EXPECT_EQ(fresh.reqcuiredPhase, k.steps);
  }
}

TEST_F(TaskObjectTest, AnUnknownNameKeepsThePreviousRateAndStepsAndCannotBeFinishedAsTheFirstTarget) {
  SceneObject& unknown = Task("bookshelf");
  record.Set(unknown);
  // With no earlier kind the rate is still 0, so even 100 seconds add nothing.
  record.Process(100);
  EXPECT_EQ(record.value, 0);
  EXPECT_FALSE(record.isComplete);
  // A release before any kind was set has no steps to divide by, and must still leave a plain 0.
  record.Reset();
  EXPECT_EQ(record.value, 0);

  record.Set(Task("crackedWindow"));
  SceneObject& second = Task("3 (x)");  // nothing but digits, parentheses and spaces: no kind at all
  record.Set(second);
  // The two steps and the rate of 0.5 come from the cracked window, so two seconds finish the
  // second target.
  EXPECT_EQ(record.reqcuiredPhase, 2);
  record.Process(1);
  EXPECT_FLOAT_EQ(record.value, 0.5f);
  record.Process(1);
  EXPECT_TRUE(record.isComplete);
  EXPECT_TRUE(record.isDailyTask);
  EXPECT_FALSE(second.ActiveSelf()) << "an unknown kind is hidden on completion";
}

TEST_F(TaskObjectTest, ReleasingFallsBackToTheLastWholeStepKeptOnlyStrictlyAboveOneStep) {
  // The value falls to the last multiple of one step. At 0.9 a rocker with three steps has 2.7
  // steps done and keeps 2, which is 2/3. Exactly one step is lost, so 1/3 for a rocker and 0.5
  // for a grafiti both give 0. With a single step, huda always falls to 0.
  const struct {
    const char* parentName;
    float before;
    float after;
  } releases[] = {
      {"rocker", 0.9f, 2.0f / 3}, {"rocker", 0.3f, 0},  {"rocker", 1.0f / 3, 0},  {"rocker", 0.7f, 2.0f / 3},
      {"grafiti", 0.7f, 0.5f},    {"grafiti", 0.5f, 0}, {"grafiti", 0.99f, 0.5f}, {"huda", 0.99f, 0},
  };
  for (const auto& r : releases) {
    SCOPED_TRACE(std::string(r.parentName) + " at " + std::to_string(r.before));
    game::TaskObject fresh;
    fresh.Set(Task(r.parentName));
    // Written directly instead of through Process, so that the release starts from exactly the
    // value in the table.
    fresh.value = r.before;
    fresh.Reset();
    EXPECT_FLOAT_EQ(fresh.value, r.after);
  }
}

TEST_F(TaskObjectTest, ALockerReleasedAt0_9ContinuesFromTwoThirdsAndFinishesAfterFiveThirdsOfASecond) {
  SceneObject& locker = Task("rocker");
  // A sibling of the locker that starts hidden; completion must swap the two.
  SceneObject& normal = Child(*locker.Parent(), "normal", false);
  record.Set(locker);
  record.Process(4.5f);
  EXPECT_FLOAT_EQ(record.value, 0.9f);
  record.Reset();
  EXPECT_FLOAT_EQ(record.value, 2.0f / 3);
  // Aiming at the same locker again must not clear the 2/3 that the release left.
  record.Set(locker);
  // The missing third at 0.2 per second takes 5/3 seconds. Stopping 0.01 seconds early leaves the
  // value near 0.998, which must not count as complete.
  record.Process(5.0f / 3 - 0.01f);
  EXPECT_FALSE(record.isComplete);
  record.Process(0.01f);
  EXPECT_EQ(record.value, 1);
  EXPECT_TRUE(record.isComplete);
  EXPECT_TRUE(record.isDailyTask);
  EXPECT_FALSE(locker.ActiveSelf());
  EXPECT_TRUE(normal.ActiveSelf());
}

TEST_F(TaskObjectTest, GraffitiFadesWhileWorkedAndIsOpaqueAgainOnRelease) {
  SceneObject& graffiti = Task("grafiti(Clone)");
  record.Set(graffiti);
  record.Process(2);
  ASSERT_FLOAT_EQ(record.value, 0.6f);
  // Alpha is 1 minus the progress: two seconds at 0.3 give 0.6, which leaves 0.4.
  EXPECT_FLOAT_EQ(SpriteAlpha(graffiti), 0.4f);
  EXPECT_FLOAT_EQ(OutlineAlpha(graffiti), 0.4f);

  record.Reset();
  EXPECT_FLOAT_EQ(record.value, 0.5f);
  EXPECT_EQ(SpriteAlpha(graffiti), 1);
  EXPECT_EQ(OutlineAlpha(graffiti), 1);

  // Zero seconds add no progress but still set the alpha from the value, so the kept 0.5 shows
  // again as soon as work resumes.
  record.Process(0);
  EXPECT_FLOAT_EQ(SpriteAlpha(graffiti), 0.5f);
  EXPECT_FLOAT_EQ(OutlineAlpha(graffiti), 0.5f);
}

TEST_F(TaskObjectTest, OnlyGraffitiAndFaceDirtFade) {
  for (const char* parentName : {"faceDirt", "handDirt", "huda", "rocker"}) {
    SCOPED_TRACE(parentName);
    SceneObject& task = Task(parentName);
    game::TaskObject fresh;
    fresh.Set(task);
    // Half a second finishes none of these kinds, so a lower alpha can only come from the fade and
    // not from a completion effect.
    fresh.Process(0.5f);
    const bool fades = std::string(parentName) == "faceDirt";
    EXPECT_EQ(SpriteAlpha(task) < 1, fades);
    EXPECT_EQ(OutlineAlpha(task) < 1, fades);
  }
}

TEST_F(TaskObjectTest, AimingElsewhereStartsFromZeroAndAimingAgainKeepsTheProgress) {
  SceneObject& first = Task("strawDoll");
  SceneObject& second = Task("grafiti");
  // Set to true beforehand, so that a Set which cleared it would be noticed below.
  record.isDailyTask = true;
  record.Set(first);
  record.Process(2);
  // The same target again: two seconds at 0.2 gave 0.4, and that must survive.
  record.Set(first);
  EXPECT_FLOAT_EQ(record.value, 0.4f);

  record.Set(second);
  EXPECT_EQ(record.taskTarget, &second);
  EXPECT_EQ(record.value, 0);
  EXPECT_FALSE(record.isComplete);
  EXPECT_TRUE(record.isDailyTask) << "aiming leaves the last completion's count alone";
  record.Process(1);
  EXPECT_FLOAT_EQ(record.value, 0.3f);
}

TEST_F(TaskObjectTest, EachKindCompletesWithItsOwnEffect) {
  // One kind with its expected result. build adds the extra children or components that the effect
  // acts on, and check looks at the parent and the task after completion.
  struct Case {
    const char* parentName;
    std::function<void(SceneObject& parent, SceneObject& task)> build;
    std::function<void(SceneObject& parent, SceneObject& task)> check;
    bool counts;
  };
  const Case cases[] = {
      {"distribution", [&](SceneObject&, SceneObject& task) { Child(task, "spark", true); },
       [](SceneObject&, SceneObject& task) {
         EXPECT_TRUE(task.ActiveSelf()) << "stays visible";
         EXPECT_FALSE(task.Find("spark")->ActiveSelf());
         EXPECT_FALSE(task.GetComponent<engine::Outline>()->Enabled());
         EXPECT_EQ(task.Layer(), game::GameLayers::kDefault);
       },
       true},
      {"crackedWindow",
       [&](SceneObject& parent, SceneObject& task) {
         Child(parent, "windowCover", true);
         task.AddComponent<engine::BoxCollider>();
       },
       [](SceneObject& parent, SceneObject& task) {
         EXPECT_TRUE(task.ActiveSelf());
         EXPECT_FALSE(parent.Find("windowCover")->ActiveSelf());
         EXPECT_FALSE(task.GetComponent<engine::BoxCollider>()->Enabled());
         EXPECT_FALSE(task.GetComponent<engine::Outline>()->Enabled());
       },
       true},
      {"newWindow", nullptr, [](SceneObject&, SceneObject& task) { EXPECT_FALSE(task.ActiveSelf()); }, false},
      {"huda(Clone)", nullptr, [](SceneObject&, SceneObject& task) { EXPECT_FALSE(task.ActiveSelf()); }, true},
      {"faceDirt", nullptr, [](SceneObject&, SceneObject& task) { EXPECT_FALSE(task.ActiveSelf()); }, true},
      {"handDirt", nullptr, [](SceneObject&, SceneObject& task) { EXPECT_FALSE(task.ActiveSelf()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentName);
    SceneObject& task = Task(c.parentName);
    SceneObject& parent = *task.Parent();
    // Four kinds need nothing extra and leave build empty; calling an empty std::function would
    // throw.
    if (c.build) c.build(parent, task);
    game::TaskObject fresh;
    fresh.Set(task);
    // Five seconds are enough for the slowest kind here, distribution, at 0.2 per second.
    fresh.Process(5);
    ASSERT_TRUE(fresh.isComplete);
    EXPECT_EQ(fresh.isDailyTask, c.counts);
    c.check(parent, task);
  }
}

TEST_F(TaskObjectTest, OnlyTheTrashPieceThatFillsTheBinCounts) {
  SceneObject& bin = Scene().CreateObject("trash(Clone)");
  SceneObject* pieces[3];
  for (int i = 0; i < 3; ++i) {
    pieces[i] = &TaskUnder(bin, std::to_string(i + 1));
    // Each piece has a hidden partner in the bin, found by the piece's name plus "_in", which
    // appears when the piece is done.
    Child(bin, std::to_string(i + 1) + "_in", false);
  }
  const int order[] = {1, 0, 2};  // piece "2" first
  for (int n = 0; n < 3; ++n) {
    SceneObject& piece = *pieces[order[n]];
    record.Set(piece);
    record.Process(1);
    ASSERT_TRUE(record.isComplete);
    EXPECT_FALSE(piece.ActiveSelf());
    EXPECT_TRUE(bin.Find(piece.Name() + "_in")->ActiveSelf());
    // The first two completions leave pieces lying and do not count; the third, with every partner
    // shown, does. The same record is used throughout, so the flag has to be set anew at each
    // completion.
    EXPECT_EQ(record.isDailyTask, n == 2) << "completion " << n + 1;
  }
}

}  // namespace
