/*
 * Plays the loop of a night: look at a task, hold the hand to work it, have it counted, get the
 * next one, and after the fifth walk to the goal. NightScene supplies the scene and stands in for
 * the player with Aim, LookAway, PressHand and Finish; the director reacts in the following Step
 * or Run, so an action is normally followed by a frame before its effect is checked. The tests
 * also cover the challenge, scares, game over and development input. Settings and the progress
 * store are static and shared between tests, so changed settings are put back at the end.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/NightScene.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using Store = game::CrossScenesInformation;
using testsupport::NightOptions;
using testsupport::NightScene;

// The last placed task.
SceneObject& LastPlaced(const NightScene& night) { return *night.director->todaysTask.back(); }

// Places and finishes tasks until the counter reaches `count` (trash pieces and all).
void FinishUntil(NightScene& night, int count) {
  // Finishing a task places the next, so LastPlaced is looked up afresh in each pass. The
  // assertion ends the loop if a task does not raise the counter, which would otherwise repeat
  // forever. It returns from this helper only, and the calling test goes on.
  while (night.director->taskNumber < count) {
    const int before = night.director->taskNumber;
    night.Finish(LastPlaced(night));
    ASSERT_GT(night.director->taskNumber, before) << "the task " << LastPlaced(night).Name() << " did not count";
  }
}

TEST(NightLoopTest, OnlyATaskObjectOnTheTaskLayerWithinTwoUnitsShowsTheHand) {
  const struct {
    const char* what;
    bool layer0;
    float distance;
    bool shown;
  } cases[] = {
      {"close, on the task layer", false, 0.5f, true},
      {"behind a wall of another layer, still within reach", false, 1.5f, true},
      {"just out of reach", false, 2.35f, false},
      {"close, on layer 0", true, 1.0f, false},
  };
  NightScene night;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Looking away for a frame takes the hand off the screen, so a hand shown in the previous case
    // cannot pass for this one.
    night.LookAway();
    night.Step();
    night.Aim(c.layer0 ? *night.layer0Task : *night.fixedTask, c.distance);
    night.Step();
    EXPECT_EQ(night.hand->Object().ActiveSelf(), c.shown);
    EXPECT_EQ(night.director->currentTask.taskTarget == night.fixedTask, c.shown);
    // Clears the target by hand, so that one left from a shown case cannot answer for the next
    // case.
    night.director->currentTask.taskTarget.Reset();
  }
}

TEST(NightLoopTest, TheOutlinePictureFollowsTheTasksNumberOfSteps) {
  NightScene night({.nightIndex = 3});
  const struct {
    const char* kind;
    int ring;
  } cases[] = {{"rocker", 3}, {"faceDirt", 2}, {"trash", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SceneObject& part = night.AddTaskObject(c.kind, {-200, 1.5f, 0});
    night.Aim(part);
    night.Step();
    // The pictures are stored from index 0, so a task of three steps such as the rocker uses
    // rings[2].
    EXPECT_EQ(night.taskOutline->sprite, night.rings[c.ring - 1]);
    // AddTaskObject returns the part that is aimed at, while its parent is the whole task. The
    // whole task has to go, because the next kind is put at the same spot.
    night.runtime.ActiveScene()->Destroy(*part.Parent());
    night.LookAway();
    night.Step();
  }
}

TEST(NightLoopTest, HoldingTheHandWorksTheTaskAndLettingGoFallsBackToTheLastStep) {
  NightScene night;
  night.Aim(*night.fixedTask);  // a locker: three steps of 5/3 s
  night.Step();
  night.PressHand();
  night.Step();
  EXPECT_TRUE(night.director->isHandPushing);
  EXPECT_TRUE(night.taskProcess->Object().ActiveSelf());
  EXPECT_TRUE(night.taskOutline->Object().ActiveSelf());
  // One frame of work was already done in the Step after the press, so it is taken off here. In
  // total 4.5 s of the locker's 5 s are worked, which is 0.9.
  night.Run(4.5f - NightScene::kFrame);
  EXPECT_NEAR(night.director->currentTask.value, 0.9f, 1e-3f);
  EXPECT_NEAR(night.taskProcess->fillAmount, 0.9f, 1e-3f);

  night.ReleaseHand();
  night.Step();
  EXPECT_FALSE(night.director->isHandPushing);
  // The steps of a locker end at 1/3, 2/3 and 1. Letting go at 0.9 keeps the last one reached,
  // 2/3, and loses the rest.
  EXPECT_FLOAT_EQ(night.director->currentTask.value, 2.0f / 3.0f);
  EXPECT_EQ(night.taskProcess->fillAmount, 0);
  EXPECT_FALSE(night.taskProcess->Object().ActiveSelf());
  EXPECT_FALSE(night.taskOutline->Object().ActiveSelf());
  EXPECT_TRUE(night.hand->Object().ActiveSelf()) << "the task is still in reach";
}

TEST(NightLoopTest, SetToToggleATapStartsWorkingAnotherStopsAndLookingAwayStopsToo) {
  // The setting is static, so it is set before the scene is built and put back at the end for the
  // tests that follow.
  game::CrossScenesInformation::settings.handToggle = true;
  NightScene night;
  night.Aim(*night.fixedTask);
  night.Step();
  // The press and the release each get their own frame, so that the game sees the finger go down
  // and come up.
  auto tap = [&night] {
    night.PressHand();
    night.Step();
    night.ReleaseHand();
    night.Step();
  };
  tap();
  night.Run(1);
  EXPECT_TRUE(night.director->isHandPushing) << "the finger is up, the work goes on";
  // One second of the locker's five is about 0.2, well above the limit, so the work really ran on
  // without the finger.
  EXPECT_GT(night.director->currentTask.value, 0.1f);
  tap();
  EXPECT_FALSE(night.director->isHandPushing);

  tap();
  EXPECT_TRUE(night.director->isHandPushing);
  night.LookAway();
  night.Step();
  EXPECT_FALSE(night.director->isHandPushing);
  night.Aim(*night.fixedTask);
  night.Step();
  // If looking away had stopped the work but left the toggle on, this tap would switch it off and
  // a second one would be needed.
  tap();
  EXPECT_TRUE(night.director->isHandPushing) << "one tap starts again after looking away";
  game::CrossScenesInformation::settings.handToggle = false;
}

TEST(NightLoopTest, LookingAwayWhileHoldingReleasesTheHandAndHidesIt) {
  NightScene night;
  night.Aim(*night.fixedTask);
  night.Step();
  night.PressHand();
  night.Run(2);  // past the first step
  night.LookAway();
  night.Step();
  EXPECT_FALSE(night.director->isHandPushing);
  EXPECT_FALSE(night.hand->Object().ActiveSelf());
  // About 2 s of 5 s is 0.4, which falls back to 1/3. The finger is never lifted here, so the
  // release comes from looking away alone.
  EXPECT_FLOAT_EQ(night.director->currentTask.value, 1.0f / 3.0f);
  EXPECT_FALSE(night.taskProcess->Object().ActiveSelf());
}

TEST(NightLoopTest, ACountedTaskRewritesTheCounterChimesAndPlacesTheNext) {
  NightScene night({.nightIndex = 3});
  const Vec3 oldRing = night.map.rings[0]->LocalPosition();
  // The play id serves as a trace of the sound: it changes when the sound is started again, and 0
  // means that it has not played yet.
  const auto chimes = night.taskChime->PlayId();
  night.Finish(LastPlaced(night));
  EXPECT_EQ(night.director->taskNumber, 1);
  EXPECT_EQ(night.hud.taskNumber->text, "1/5");
  EXPECT_NE(night.taskChime->PlayId(), chimes);
  EXPECT_EQ(night.task5Chime->PlayId(), 0u);
  ASSERT_EQ(night.director->todaysTask.size(), 2u);
  // Two tasks in a row are of different kinds.
  EXPECT_NE(night.PlacedKind(1), night.PlacedKind(0));
  EXPECT_NE(night.map.rings[0]->LocalPosition(), oldRing) << "the map shows the new task";
  EXPECT_FALSE(night.hand->Object().ActiveSelf()) << "the finished task is out of reach";
}

TEST(NightLoopTest, AnUncountedCompletionRewritesTheCounterButPlacesNothing) {
  NightScene night({.nightIndex = 3});
  // The number and the text are set so that they disagree. A text of 2/5 afterwards shows that the
  // counter was rewritten although the number did not change.
  night.director->taskNumber = 2;
  night.hud.taskNumber->text = "stale";
  // A trash piece that does not complete the set.
  auto& trash = night.runtime.ActiveScene()->Instantiate(night.placer->trash);
  trash.SetPosition({-200, 0, 0});
  night.Aim(*trash.Find("1"));
  night.Step();
  // Long enough to finish the piece, as the switch to 1_in below confirms. The set it belongs to
  // stays incomplete, so nothing is counted.
  night.Hold(1.1f);
  EXPECT_TRUE(trash.Find("1_in")->ActiveSelf());
  EXPECT_EQ(night.director->taskNumber, 2);
  EXPECT_EQ(night.hud.taskNumber->text, "2/5");
  EXPECT_EQ(night.director->todaysTask.size(), 1u);
  EXPECT_EQ(night.taskChime->PlayId(), 0u);
}

TEST(NightLoopTest, TheScareFiresOnceWhenWorkPassesSevenTenths) {
  NightScene night({.scaryTask = true});
  night.Aim(*night.fixedTask);
  night.Step();
  night.PressHand();
  night.Run(3.5f);  // 0.7 of a locker is not above 0.7
  EXPECT_FALSE(night.scaryImage->Object().ActiveSelf());
  EXPECT_TRUE(night.director->scaryTask);
  // Two more frames bring the work to about 3.53 s of 5 s, or 0.707, just over the limit.
  night.Step(2);
  EXPECT_FALSE(night.director->scaryTask);
  EXPECT_TRUE(night.scaryImage->Object().ActiveSelf());
  EXPECT_EQ(night.scarySound->clip, night.terror);
  EXPECT_TRUE(night.scarySound->IsPlaying());
  night.ReleaseHand();
  // The flash takes about half a second to fade, after which the image is switched off as well.
  night.Run(0.55f);
  EXPECT_FALSE(night.scaryImage->Object().ActiveSelf());
  EXPECT_EQ(night.scaryImage->color.a, 0);

  const auto scares = night.scarySound->PlayId();
  night.PressHand();
  // Letting go dropped the work from about 0.71 to 2/3. Another 1.5 s adds 0.3 and brings it to
  // about 0.97, so the limit of 0.7 is passed a second time without the task being finished.
  night.Run(1.5f);
  EXPECT_FALSE(night.scaryImage->Object().ActiveSelf()) << "once per scene load";
  EXPECT_EQ(night.scarySound->PlayId(), scares);
}

TEST(NightLoopTest, SofterScaresAreDimmerShorterAndQuieterAndDoNotRumble) {
  for (const bool soft : {false, true}) {
    SCOPED_TRACE(soft);
    // Set before the scene is built, and run both ways so that the full scare gives the values the
    // softer one is compared with.
    game::CrossScenesInformation::settings.softScares = soft;
    NightScene night({.scaryTask = true});
    night.Aim(*night.fixedTask);
    night.Step();
    night.PressHand();
    night.Run(3.5f);
    // Taking the rumble empties what was requested so far, so the request read after the scare can
    // only come from the two frames in between.
    night.runtime.Service<engine::Input>().TakeRumble();
    night.Step(2);
    ASSERT_TRUE(night.scaryImage->Object().ActiveSelf());
    EXPECT_NEAR(night.scaryImage->color.a, soft ? game::LevelManager::kSoftScare : 1.0f, 1e-4f);
    const engine::Input::RumbleRequest rumble = night.runtime.Service<engine::Input>().TakeRumble();
    EXPECT_EQ(rumble.seconds > 0, !soft);
    if (soft) {
      ASSERT_FALSE(night.scarySound->OneShots().empty());
      EXPECT_EQ(night.scarySound->OneShots().back().volumeScale, game::LevelManager::kSoftScare);
    }
    // The softer flash has to be gone after 0.25 s, less than half the time allowed for the full
    // one.
    night.Run(soft ? 0.25f : 0.55f);
    EXPECT_FALSE(night.scaryImage->Object().ActiveSelf());
  }
  game::CrossScenesInformation::settings.softScares = false;
}

TEST(NightLoopTest, TheFifthTaskOpensTheGoalAndHidesTheRings) {
  NightScene night({.nightIndex = 3});
  // Stops one short of the goal, so that the id of the ordinary chime can be noted and the fifth
  // task watched alone.
  FinishUntil(night, 4);
  const auto chimes = night.taskChime->PlayId();
  EXPECT_FALSE(night.goal->Enabled());
  FinishUntil(night, 5);
  EXPECT_EQ(night.hud.taskNumber->text, "5/5");
  EXPECT_TRUE(night.goal->Enabled());
  EXPECT_NE(night.task5Chime->PlayId(), 0u);
  EXPECT_EQ(night.taskChime->PlayId(), chimes) << "the fifth task has its own chime";
  EXPECT_EQ(night.director->todaysTask.size(), 5u) << "no sixth task";
  // With no further task to find, the ring objects are switched off, not just faded.
  for (const auto* ring : night.map.rings) EXPECT_FALSE(ring->ActiveSelf());
}

// A night of index 3 from its first task to the clear screen, then its button.
TEST(NightLoopTest, ReachingTheOpenGoalPlaysTheClearSequenceAndItsButtonLeadsOn) {
  NightScene night({.nightIndex = 3});
  FinishUntil(night, 5);
  // This spot is 5.2 units from the goal along the ground and 5.44 with the height counted; the
  // next one is 4.5 and 4.78. Either way of measuring puts the two on different sides of 5 units.
  night.camera->Object().SetPosition(NightScene::kGoal + Vec3(0, 1.6f, 5.2f));
  night.Step();
  EXPECT_EQ(night.director->taskNumber, 5) << "not yet within 5 units";

  night.camera->Object().SetPosition(NightScene::kGoal + Vec3(0, 1.6f, 4.5f));
  night.Step();
  // From here on taskNumber holds -1 and is no longer a count, although the result still reports
  // 5/5 at 9 s.
  EXPECT_EQ(night.director->taskNumber, -1);
  EXPECT_FALSE(night.hud.joystick->ActiveSelf());
  EXPECT_FALSE(night.hud.taskNumber->Object().ActiveSelf());
  EXPECT_TRUE(night.fadeBlackScreen->Object().ActiveSelf());
  EXPECT_TRUE(night.result->Object().ActiveSelf());
  EXPECT_EQ(night.result->text, NightScene::kResultText);

  // The runs add up from reaching the goal: 4.9, 5.1, 6.0, 8.9, 9.0, 10.9 and 11.0 s. They check
  // the state shortly before and then at or after a stage, so changing one of them shifts the
  // checks that follow.
  night.Run(4.9f);
  EXPECT_GT(night.fadeBlackScreen->color.a, 0.9f);
  EXPECT_NE(night.player->Position(), Vec3(1000));
  night.Run(0.2f);
  EXPECT_EQ(night.fadeBlackScreen->color.a, 1);
  // The player is moved to 1000 on all three axes, and not before the screen is fully black. With
  // gravity off, the body does not fall from there.
  EXPECT_EQ(night.player->Position(), Vec3(1000));
  EXPECT_FALSE(night.player->GetComponent<engine::Rigidbody>()->useGravity);
  night.Run(0.9f);  // 6 s
  // The night index counts from 0, so index 3 is shown as day 4.
  EXPECT_EQ(night.result->text, std::string(NightScene::kResultText) + "Day 4\n\n");
  night.Run(2.9f);
  EXPECT_EQ(night.result->text, std::string(NightScene::kResultText) + "Day 4\n\n");
  night.Run(0.1f);  // 9 s
  EXPECT_EQ(night.result->text, std::string(NightScene::kResultText) + "Day 4\n\nTask: 5/5\n");
  night.Run(1.9f);
  EXPECT_FALSE(night.tapToContinue->Object().ActiveSelf());
  auto& input = night.runtime.Service<engine::Input>();
  input.SetLockState(engine::CursorLockMode::Locked);  // as mouse look leaves it
  input.SetCursorVisible(false);
  night.Run(0.1f);  // 11 s
  EXPECT_TRUE(night.tapToContinue->Object().ActiveSelf());
  EXPECT_NE(input.LockState(), engine::CursorLockMode::Locked) << "the button can be clicked";
  EXPECT_TRUE(input.CursorVisible());

  night.tapToContinue->Press();
  EXPECT_FALSE(night.tapToContinue->Object().ActiveSelf());
  night.Step();
  EXPECT_EQ(night.SceneName(), "NightStart");
  EXPECT_EQ(Store::nightIndex, 4);
  // Overwrites the value in memory, so that the 4 read after Load has to come from the save.
  Store::nightIndex = 0;
  Store::Load();
  EXPECT_EQ(Store::nightIndex, 4) << "saved";
}

TEST(NightLoopTest, TheClearScreensButtonSavesTheNextNightOrTheEnding) {
  const struct {
    int night;
    const char* next;
    int savedNight;
    bool cleared;
  } cases[] = {{0, "NightStart", 1, false}, {3, "NightStart", 4, false}, {4, "Ending", 4, true}};
  // Index 4 is the last night: it leads to the ending, keeps its index and sets cleared. The
  // earlier nights raise the index by one. The button's handler is called directly, without
  // playing the clear sequence first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.night);
    NightScene night({.nightIndex = c.night});
    night.director->OnTapToContinue();
    night.Step();
    EXPECT_EQ(night.SceneName(), c.next);
    Store::nightIndex = -1;
    // Both fields get values that differ from the expected ones, so a Load that wrote nothing
    // would fail.
    Store::cleared = !c.cleared;
    Store::Load();
    EXPECT_EQ(Store::nightIndex, c.savedNight);
    EXPECT_EQ(Store::cleared, c.cleared);
  }
}

TEST(NightLoopTest, TheChallengeCountsBareNumbersReplacesEachCharmAndNeverOpensTheGoal) {
  NightScene night({.challenge = true});
  // A handle turns false once its object is destroyed, which a raw pointer could not show.
  const engine::Handle<SceneObject> first = night.director->todaysTask.back();
  const auto chimes = night.taskChime->PlayId();
  night.Finish(*first);
  EXPECT_EQ(night.hud.taskNumber->text, "1");
  EXPECT_FALSE(first) << "the finished charm is destroyed";
  ASSERT_EQ(night.director->todaysTask.size(), 2u) << "its entry stays in the list";
  EXPECT_EQ(night.PlacedKind(1), "huda");
  EXPECT_NE(night.taskChime->PlayId(), chimes);

  FinishUntil(night, 5);
  EXPECT_EQ(night.hud.taskNumber->text, "5");
  EXPECT_FALSE(night.goal->Enabled());
  // Standing right at the goal with five tasks done would end a story night and set the number to
  // -1. Here the number stays at 5 and no result appears.
  night.camera->Object().SetPosition(NightScene::kGoal);
  night.Step();
  EXPECT_EQ(night.director->taskNumber, 5);
  EXPECT_FALSE(night.result->Object().ActiveSelf());
}

TEST(NightLoopTest, AChallengeCompletionWithNoListedTaskDestroysNothingAndPlacesTheNext) {
  NightScene night({.challenge = true});
  const engine::Handle<SceneObject> placed = night.director->todaysTask.back();
  // With the list empty there is no last entry to destroy, so the completion must not rely on one.
  // The charm already placed is still in the scene, and its handle shows whether it was touched.
  night.director->todaysTask.clear();
  // fixedTask is the part that is aimed at, while Finish is given the whole task, its parent.
  night.Finish(*night.fixedTask->Parent());
  EXPECT_EQ(night.hud.taskNumber->text, "1");
  EXPECT_TRUE(placed) << "an unlisted task is left alone";
  ASSERT_EQ(night.director->todaysTask.size(), 1u);
  EXPECT_EQ(night.PlacedKind(0), "huda");
}

TEST(NightLoopTest, GameOverKeepsOnlyTheBestChallengeScoreAndLoadsTheChosenScene) {
  // A challenge score of 7 replaces a best of 5, and a score of 3 leaves it. A story count of 4
  // does not touch the challenge's best of 2, although it is higher. Retry leads to Game and quit
  // to Title in both modes.
  const struct {
    bool challenge;
    int score;
    int best;
    bool quit;
    int savedBest;
    const char* next;
  } cases[] = {
      {true, 7, 5, false, 7, "Game"},
      {true, 3, 5, true, 5, "Title"},
      {false, 4, 2, false, 2, "Game"},
      {false, 4, 2, true, 2, "Title"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.challenge ? "challenge" : "story") + (c.quit ? ", quit" : ", retry"));
    NightScene night({.challenge = c.challenge});
    Store::S3_maxScore = c.best;
    Store::Save();
    // A probe for saving: after Load it is true only if the game over wrote the store. It is
    // expected in both challenge cases, so the store is written even when the best score stays the
    // same.
    Store::metHanged = true;  // changed in memory only; a story game over saves nothing
    night.director->taskNumber = c.score;
    if (c.quit)
      night.director->GameOverQuit();
    else
      night.director->GameOverContinue();
    night.Step();
    EXPECT_EQ(night.SceneName(), c.next);
    Store::Load();
    EXPECT_EQ(Store::S3_maxScore, c.savedBest);
    EXPECT_EQ(Store::metHanged, c.challenge) << "the challenge's save writes the whole store";
  }
}

TEST(NightLoopTest, DevelopmentInputWorksTheHandTheMapAndTheCursor) {
  NightScene night({.debugPC = true});
  engine::Input& input = night.runtime.Service<engine::Input>();
  night.input.next.mousePresent = true;
  night.input.next.mousePosition = {10, 10};
  night.input.next.mouseButtons.insert(0);
  night.Step();
  EXPECT_FALSE(night.director->isHandPushing) << "no task in reach, no hand to push";
  // The scripted input keeps its state until it is changed. The button has to come up for a frame,
  // so that the next insert counts as a new press now that a task is in reach.
  night.input.next.mouseButtons.clear();
  night.Step();

  night.Aim(*night.fixedTask);
  night.Step();
  night.input.next.mouseButtons.insert(0);
  night.Step();
  EXPECT_TRUE(night.director->isHandPushing);
  night.Run(0.5f);
  night.input.next.mouseButtons.clear();
  night.Step();
  EXPECT_FALSE(night.director->isHandPushing);

  night.input.next.keys.insert(engine::KeyCode::Tab);
  night.Step();
  EXPECT_TRUE(night.hud.map->ActiveSelf());
  night.input.next.keys.clear();
  night.Step();

  // Starts from a known cursor state: the first Escape locks and hides the cursor, the second
  // confines it to the window and shows it. The key is released for a frame between them so that
  // two separate presses are seen.
  input.SetLockState(engine::CursorLockMode::None);
  const struct {
    engine::CursorLockMode lock;
    bool visible;
  } presses[] = {{engine::CursorLockMode::Locked, false}, {engine::CursorLockMode::Confined, true}};
  for (const auto& expected : presses) {
    night.input.next.keys.insert(engine::KeyCode::Escape);
    night.Step();
    night.input.next.keys.clear();
    night.Step();
    EXPECT_EQ(input.LockState(), expected.lock);
    EXPECT_EQ(input.CursorVisible(), expected.visible);
  }
}

TEST(NightLoopTest, WithoutDevelopmentInputTheMouseAndKeysDoNothing) {
  NightScene night;
  // With the task in reach the hand could be pushed, so the absent debugPC option is what keeps
  // the mouse from working here.
  night.Aim(*night.fixedTask);
  night.Step();
  night.input.next.mousePresent = true;
  night.input.next.mouseButtons.insert(0);
  night.input.next.keys.insert(engine::KeyCode::Tab);
  night.Step();
  EXPECT_FALSE(night.director->isHandPushing);
  EXPECT_FALSE(night.hud.map->ActiveSelf());
}

}  // namespace
