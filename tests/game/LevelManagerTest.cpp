/*
 * Loads a night scene through the NightScene fixture and checks the state that the director, the
 * map and the HUD hold when play begins, before a task is worked. The options passed to the
 * fixture choose the night or the challenge. Two of the tests load the scene a second time with
 * GameOverContinue followed by one Step, which shows what is read back from the save and what
 * starts anew.
 */
#include <gtest/gtest.h>

#include "game/progress/CrossScenesInformation.h"
#include "tests/support/NightScene.h"

namespace {

using Store = game::CrossScenesInformation;
using testsupport::NightOptions;
using testsupport::NightScene;

TEST(LevelManagerTest, WakingLoadsTheSavedRecord) {
  NightScene night({.nightIndex = 2});
  // What the night runs on is the saved record, not what was in memory before the scene.
  Store::nightIndex = 0;
  // Both fields are given values that the record does not hold, so a load that left memory as it
  // was would fail the two checks below.
  Store::metTrapper = true;
  night.director->GameOverContinue();
  night.Step();
  EXPECT_EQ(Store::nightIndex, 2);
  EXPECT_FALSE(Store::metTrapper);
}

TEST(LevelManagerTest, AStoryNightStartsWithOneTaskOnTheMapAndTheBlackScreenFadingOut) {
  NightScene night({.nightIndex = 3});
  game::LevelManager& d = *night.director;
  EXPECT_EQ(d.map.Get(), night.map.map);
  EXPECT_EQ(d.taskPlacer.Get(), night.placer);
  EXPECT_EQ(d.gameUI.Get(), night.hud.ui);
  EXPECT_EQ(d.taskNumber, 0);
  EXPECT_EQ(d.eventPhase, game::LevelManager::Event::start);
  EXPECT_FALSE(night.goal->Enabled());

  ASSERT_EQ(d.todaysTask.size(), 1u);
  ASSERT_TRUE(d.todaysTask[0]);
  // The first ring lies within the map's noise of the task's true place.
  const engine::Vec2 truth = game::Map::CalcMapPoint(d.todaysTask[0]->Position());
  const engine::Vec2 ring(night.map.rings[0]->LocalPosition());
  EXPECT_LE(std::abs(ring.x - truth.x), 100);
  EXPECT_LE(std::abs(ring.y - truth.y), 100);
  EXPECT_EQ(night.map.Ring(0).color.a, 0.5f);

  night.Step();
  EXPECT_TRUE(night.fadeBlackScreen->Object().ActiveSelf());
  EXPECT_LT(night.fadeBlackScreen->color.a, 1);
  // The two runs bracket the end of the fade: some black is left after about 4.8 s, and by about
  // 5.1 s the alpha is exactly 0 and the image is switched off.
  night.Run(4.8f);
  EXPECT_TRUE(night.fadeBlackScreen->Object().ActiveSelf());
  EXPECT_GT(night.fadeBlackScreen->color.a, 0);
  night.Run(0.25f);
  EXPECT_EQ(night.fadeBlackScreen->color.a, 0);
  EXPECT_FALSE(night.fadeBlackScreen->Object().ActiveSelf());
}

TEST(LevelManagerTest, TheChallengeStartsAtABareZeroWithAPaperCharm) {
  NightScene night({.challenge = true});
  EXPECT_EQ(night.hud.taskNumber->text, "0");
  ASSERT_EQ(night.director->todaysTask.size(), 1u);
  EXPECT_EQ(night.PlacedKind(0), "huda");
}

TEST(LevelManagerTest, EveryLoadOfTheGameSceneMakesAFreshDirector) {
  NightScene night({.nightIndex = 4});
  // Values that a director kept across the load would still show afterwards.
  night.director->taskNumber = 3;
  night.director->eventPhase = game::LevelManager::Event::d1_putCracked;
  night.director->GameOverContinue();
  night.Step();
  EXPECT_EQ(night.SceneName(), "Game");
  EXPECT_EQ(night.director->taskNumber, 0);
  EXPECT_EQ(night.director->eventPhase, game::LevelManager::Event::start);
  EXPECT_EQ(night.director->todaysTask.size(), 1u);
}

}  // namespace
