#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "autoplay/Bot.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/hud/GameUI.h"
#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/tasks/TaskPlacer.h"
#include "game/threats/Trapper.h"
#include "game/threats/hang.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/ScriptedInput.h"

namespace {

using engine::Log;
using engine::SceneObject;
using engine::Vec3;
using Store = game::CrossScenesInformation;
constexpr float kFrame = 1.0f / 60.0f;

// The real game scene with the night's own draw put away: each test puts the tasks where it wants them, and
// the bot plays them with nothing but its fingers.
class BotNightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
    engine::Random::Seed(3);
    Store::nightIndex = 3;
    Store::metStrangeGuy = true;
    Store::Save();
    runtime.Service<engine::Input>().AddSource(&bot);
    ASSERT_TRUE(runtime.LoadSceneNow("Game"));
    scene = runtime.ActiveScene();
    director = scene->FindComponent<game::LevelManager>();
    placer = scene->FindComponent<game::TaskPlacer>();
    for (const auto& task : director->todaysTask) {
      if (task) scene->Destroy(*task);
    }
    director->todaysTask.clear();
    placer->remainKinds = std::vector<game::TaskPlacer::TaskKind>{};
  }
  void TearDown() override {
    engine::Input& input = runtime.Service<engine::Input>();
    input.RemoveSource(&bot);
    // The shared input lets go of the bot's fingers before the next test's bot comes.
    testsupport::ScriptedInput nothing;
    input.AddSource(&nothing);
    runtime.Step(kFrame);
    input.RemoveSource(&nothing);
    Log::SetMuted(false);
    // Tests after this one expect a clock that starts at 0, as in a fresh run.
    engine::Time::Reset();
  }

  // A copy of a task template standing at a place, as tonight's current task.
  SceneObject& Place(const engine::Prefab& task, Vec3 position, float yaw = 0) {
    SceneObject& copy = scene->Instantiate(task);
    copy.SetPosition(position);
    copy.SetEulerAngles({0, yaw, 0});
    director->todaysTask.emplace_back(copy);
    return copy;
  }
  // Steps frames until the condition holds or the game time runs out, then one more for the bot to see it;
  // true when it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += kFrame) runtime.Step(kFrame);
    if (!done()) return false;
    runtime.Step(kFrame);
    return true;
  }
  bool Counted(int tasks) const { return director->taskNumber == tasks; }

  // One runtime for the suite, so that the pictures and sounds are made once; each test loads the scene anew.
  static void SetUpTestSuite() {
    shared = new engine::Runtime;
    content::RegisterScenes(shared->Scenes());
    // Where the clear screen leads: not needed here beyond its name.
    shared->Scenes().Register("NightStart", [](engine::Scene&) {});
  }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  static inline engine::Runtime* shared = nullptr;

  testsupport::FreshProgress fresh;
  engine::Runtime& runtime = *shared;
  autoplay::Bot bot{runtime, 1};
  engine::Scene* scene = nullptr;
  game::LevelManager* director = nullptr;
  game::TaskPlacer* placer = nullptr;
};

TEST_F(BotNightTest, WalksToAFloorTaskAndHoldsTheHandUntilItCounts) {
  Place(placer->rocker, {8, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return Counted(1); }, 60));
  EXPECT_TRUE(Log::Contains("bot: new task 1 (rocker)"));
  EXPECT_TRUE(Log::Contains("bot: opening the map"));
  EXPECT_TRUE(Log::Contains("bot: closing the map"));
  EXPECT_TRUE(Log::Contains("bot: walking to task 1 (rocker)"));
  EXPECT_TRUE(Log::Contains("bot: holding the hand"));
  EXPECT_TRUE(Log::Contains("bot: task done (1/5)"));
}

TEST_F(BotNightTest, ClimbsToAWallTaskUpstairsAndLooksUpAtIt) {
  // On the main corridor's north wall, a storey up, facing the corridor.
  Place(placer->grafiti, {10, 4 + 1.5f, 1.48f});
  ASSERT_TRUE(RunUntil([&] { return Counted(1); }, 90));
  EXPECT_TRUE(Log::Contains("bot: task done (1/5)"));
}

TEST_F(BotNightTest, PutsEveryPieceOfTrashInTheBinAndCountsTheTaskOnce) {
  Place(placer->trash, {4, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return Counted(1); }, 90));
  EXPECT_TRUE(Log::Contains("bot: part of task 1 (trash) done, 2 to go"));
  EXPECT_TRUE(Log::Contains("bot: part of task 1 (trash) done, 1 to go"));
  EXPECT_TRUE(Log::Contains("bot: task done (1/5)"));
}

TEST_F(BotNightTest, GetsRoundSomethingTheNavigationMeshDoesNotKnow) {
  // A crate across most of the main corridor, left out of the mesh: the way west runs into it.
  SceneObject& crate = scene->CreateObject("crate");
  crate.SetPosition({4, 0.6f, -0.5f});
  auto& box = crate.AddComponent<engine::BoxCollider>();
  box.size = {1.2f, 1.2f, 2.0f};
  box.isStatic = true;
  Place(placer->rocker, {-6, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return Counted(1); }, 90));
  EXPECT_TRUE(Log::Contains("bot: stuck at"));
}

TEST_F(BotNightTest, GivesUpOnATaskNoWalkCanReachAndSaysSo) {
  Place(placer->huda, {150, 1.5f, 150});
  EXPECT_TRUE(RunUntil([&] { return Log::Contains("bot: giving up on task 1 (huda)"); }, 10));
  EXPECT_EQ(director->taskNumber, 0);
}

TEST_F(BotNightTest, WithTheFifthTaskDoneGoesToTheGoalAndTapsThroughTheClearScreen) {
  director->taskNumber = 4;
  Place(placer->huda, {-8, 1.5f, 1.48f});
  ASSERT_TRUE(RunUntil([&] { return director->taskNumber == -1; }, 90)) << "the clear sequence begins at the goal";
  EXPECT_TRUE(Log::Contains("bot: to the goal"));
  ASSERT_TRUE(RunUntil([&] { return runtime.ActiveScene()->Name() == "NightStart"; }, 15));
  EXPECT_TRUE(Log::Contains("bot: tap タップしてつづける"));
  EXPECT_EQ(Store::nightIndex, 4);
}

TEST_F(BotNightTest, AfterADeathItTriesTheNightAgain) {
  Place(placer->rocker, {8, 0, 0});
  runtime.Step(kFrame);
  // What a threat's kill leaves on screen.
  scene->FindComponent<game::GameUI>()->gameOver->SetActive(true);
  const engine::Handle<game::LevelManager> before(*director);
  ASSERT_TRUE(RunUntil([&] { return !before; }, 2)) << "the game scene is loaded anew";
  EXPECT_TRUE(Log::Contains("bot: tap もう一度"));
  EXPECT_EQ(runtime.ActiveScene()->Name(), "Game");
}

// The threats of the night left out unless a test calls one: the strange guy off, the hanged figure and the
// periodic trap switched off.
class BotThreatTest : public BotNightTest {
 protected:
  void SetUp() override {
    BotNightTest::SetUp();
    director->strangeGuy->SetActive(false);
    trapper = director->Object().GetComponent<game::Trapper>();
    figure = director->Object().GetComponent<game::hang>();
    trapper->trapEnabled = false;
    figure->hangedEnabled = false;
    player = director->playerCamera->Object().Parent();
  }
  game::Trapper* trapper = nullptr;
  game::hang* figure = nullptr;
  SceneObject* player = nullptr;
};

TEST_F(BotThreatTest, TrappedItFindsTheTrapFieldsGoalInTheDarkEveryRunAndIsPutBack) {
  runtime.Step(kFrame);
  const Vec3 before = player->Position();
  trapper->Trap();
  ASSERT_TRUE(RunUntil([&] { return trapper->currentPhase >= 1; }, 3)) << "the light flickers out first";
  const int runs = trapper->trapPhaseLimit_thisTime;
  ASSERT_TRUE(RunUntil([&] { return !trapper->isTrapping; }, 30.0f * static_cast<float>(runs)))
      << "walked " << trapper->currentPhase << " of " << runs << " runs";
  EXPECT_LT(glm::distance(player->Position(), before), 0.5f);
  EXPECT_TRUE(Log::Contains("bot: the light dies: trapped"));
  for (int run = 1; run <= runs; ++run) {
    EXPECT_TRUE(Log::Contains("bot: in the trap field (run " + std::to_string(run) + "); feeling the way"));
  }
  EXPECT_FALSE(Log::Contains("no way felt out"));
}

TEST_F(BotThreatTest, TheHangedFigureIsLookedAwayFromBeforeItCanFeedTheHatred) {
  // In the main corridor looking east along it: open space ahead for the figure.
  player->SetPosition({0, 0.8f, 0});
  player->SetEulerAngles({0, 90, 0});
  director->playerCamera->Object().SetLocalEulerAngles({0, 0, 0});
  runtime.Step(kFrame);
  figure->hangedEnabled = true;
  figure->Hang();
  ASSERT_TRUE(figure->hanged->ActiveSelf()) << "nothing stands within six units ahead";
  ASSERT_TRUE(RunUntil([&] { return !figure->hanged->ActiveSelf(); }, 3)) << "looked away, it vanishes";
  EXPECT_TRUE(Log::Contains("bot: the hanged figure hangs ahead; looking away"));
  EXPECT_LT(figure->hatred, 0.2f);
  EXPECT_FALSE(figure->girl->ActiveSelf());
}

}  // namespace
