#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "autoplay/Bot.h"
#include "autoplay/BotSearch.h"
#include "autoplay/BotView.h"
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
#include "engine/ui/Image.h"
#include "game/hud/GameUI.h"
#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/GameEvents.h"
#include "game/tasks/Map.h"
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

  // A copy of a task template standing at a place, as tonight's current task, shown on the map as the night
  // shows it.
  SceneObject& Place(const engine::Prefab& task, Vec3 position, float yaw = 0) {
    SceneObject& copy = scene->Instantiate(task);
    copy.SetPosition(position);
    copy.SetEulerAngles({0, yaw, 0});
    director->todaysTask.emplace_back(copy);
    director->map->ShowTaskInMap(position, game::Map::kTaskNoise, false);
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

  // The walking and working is tested here, not the search: this bot knows where tonight's tasks are.
  static autoplay::BotSkill Knowing() {
    autoplay::BotSkill skill;
    skill.knowsTaskPlaces = true;
    return skill;
  }

  testsupport::FreshProgress fresh;
  engine::Runtime& runtime = *shared;
  autoplay::Bot bot{runtime, 1, Knowing()};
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

// The search: a bot of the given skill in place of the knowing one, with the night's threats left out.
class BotSearchTest : public BotThreatTest {
 protected:
  void Become(autoplay::BotSkill::Level level) {
    engine::Input& input = runtime.Service<engine::Input>();
    input.RemoveSource(&bot);
    searcher = std::make_unique<autoplay::Bot>(runtime, 1, autoplay::BotSkill::Of(level));
    input.AddSource(searcher.get());
  }
  void TearDown() override {
    if (searcher) {
      runtime.Service<engine::Input>().RemoveSource(searcher.get());
      runtime.Service<engine::Input>().AddSource(&bot);
    }
    BotThreatTest::TearDown();
  }
  // The line's place in the log, or -1.
  static int LineOf(const std::string& text) {
    const auto& lines = Log::Recent();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  std::unique_ptr<autoplay::Bot> searcher;
};

TEST_F(BotSearchTest, TheRingOnTheMapIsReadAsDrawnAndItsPlacesLieInsideItTheLastTasksStoreyLast) {
  runtime.Step(kFrame);
  const Vec3 task{10, 0, 0};
  director->map->ShowTaskInMap(task, 0, false);
  // Read off the open map only.
  ASSERT_FALSE(autoplay::BotSearch::ShownRing(*autoplay::BotView::Of(*scene)));
  director->map->ShowMap();
  const auto view = autoplay::BotView::Of(*scene);
  ASSERT_TRUE(view);
  struct Case {
    int ring;  // the one shown, 1 to 3
    float radius;
  };
  for (const Case c : {Case{1, 150 / game::Map::worldX2canvasX}, Case{3, 55 / game::Map::worldX2canvasX}}) {
    SCOPED_TRACE(c.ring);
    const engine::Handle<SceneObject>* rings[] = {&director->map->taskInMap, &director->map->taskInMap2,
                                                  &director->map->taskInMap3};
    for (int i = 0; i < 3; ++i) {
      (*rings[i])->GetComponent<engine::Image>()->color.a = i + 1 == c.ring ? 0.5f : 0;
    }
    const auto ring = autoplay::BotSearch::ShownRing(*view);
    ASSERT_TRUE(ring);
    EXPECT_NEAR(ring->centre.x, task.x, 0.1f);
    EXPECT_NEAR(ring->centre.y, task.z, 0.1f);
    EXPECT_NEAR(ring->radius.x, c.radius, 0.05f);
  }

  // Standing on the ground floor, where the last task was: the storey above comes first.
  autoplay::BotSearch search(1, autoplay::BotSkill::Of(autoplay::BotSkill::Level::player));
  const autoplay::BotSearch::Ring ring{{task.x, task.z}, {15, 15}};
  search.Plan(*view, ring, 0);
  ASSERT_TRUE(search.Planned());
  const auto first = search.Next(*view);
  ASSERT_TRUE(first);
  EXPECT_EQ(autoplay::BotSearch::StoreyOf(first->y), 1);
  int places = 0;
  for (auto next = first; next; next = search.Next(*view), ++places) {
    EXPECT_LE(std::hypot(next->x - task.x, next->z - task.z), 15.5f) << "inside the ring";
    search.Searched(*next);
  }
  EXPECT_GT(places, 6) << "the ring covers corridors and rooms on three storeys";

  // A novice reads it off, by no more than its misreading.
  autoplay::BotSearch novice(1, autoplay::BotSkill::Of(autoplay::BotSkill::Level::novice));
  novice.Plan(*view, ring, 0);
  const float off = glm::distance(novice.Read().centre, ring.centre);
  EXPECT_GT(off, 0.0f);
  EXPECT_LE(off, autoplay::BotSkill::Of(autoplay::BotSkill::Level::novice).ringMisread);
}

TEST_F(BotSearchTest, ThePlayerGoesWhereTheRingIsDrawnAndNotToATaskItHasNotSeenUnlikeTheExpert) {
  // Upstairs at the main corridor's east end; the ring drawn far from it, over the wing.
  const Vec3 task{40, 4, 0};
  const Vec3 ring{-26.5f, 0, -45};
  struct Case {
    autoplay::BotSkill::Level level;
    bool counts;
  };
  for (const Case c : {Case{autoplay::BotSkill::Level::player, false}, Case{autoplay::BotSkill::Level::expert, true}}) {
    SCOPED_TRACE(static_cast<int>(c.level));
    if (c.level == autoplay::BotSkill::Level::expert) {
      TearDown();
      SetUp();
    }
    Become(c.level);
    Place(placer->rocker, task);
    director->map->ShowTaskInMap(ring, 0, false);
    const Vec3 start = player->Position();
    EXPECT_EQ(RunUntil([&] { return Counted(1); }, 60), c.counts);
    if (c.counts) continue;
    EXPECT_FALSE(Log::Contains("bot: walking to task 1"));
    EXPECT_TRUE(Log::Contains("bot: searching for task 1 (rocker)"));
    EXPECT_LT(glm::distance(player->Position(), ring), glm::distance(start, ring) - 20) << "gone toward the ring";
    EXPECT_GT(glm::distance(player->Position(), task), 30.0f);
  }
}

TEST_F(BotSearchTest, FromTheRingAloneThePlayerFindsTheTaskAndGoesToItOnceItIsInView) {
  // The search's steps as the event file hears them.
  struct SearchSteps : game::GameEvents::Listener {
    void Heard(const engine::Scene&, std::string_view name, game::GameEvents::Fields fields) override {
      if (name == "taskSeen" || name == "searchPlaceReached") told.emplace_back(name, std::move(fields));
    }
    std::vector<std::pair<std::string, game::GameEvents::Fields>> told;
  } heard;
  runtime.Service<game::GameEvents>().Listen(&heard);
  Become(autoplay::BotSkill::Level::player);
  const Vec3 task{8, 0, 0};
  Place(placer->rocker, task);
  const bool counted = RunUntil([&] { return Counted(1); }, 150);
  runtime.Service<game::GameEvents>().Listen(nullptr);
  ASSERT_TRUE(counted);
  // Seen once, where it stands, after whatever places of the search were reached on the way.
  ASSERT_FALSE(heard.told.empty());
  EXPECT_EQ(heard.told.back().first, "taskSeen");
  for (std::size_t i = 0; i + 1 < heard.told.size(); ++i) EXPECT_EQ(heard.told[i].first, "searchPlaceReached");
  for (const auto& [name, fields] : heard.told) {
    EXPECT_EQ(fields["taskNumber"], 0);
    EXPECT_EQ(fields["kind"], "rocker");
  }
  const auto& seenAt = heard.told.back().second["place"];
  EXPECT_LT(std::hypot(seenAt[0].get<float>() - task.x, seenAt[2].get<float>() - task.z), 2.0f);
  const int read = LineOf("bot: the ring on the map");
  const int searched = LineOf("bot: searching for task 1 (rocker)");
  const int seen = LineOf("bot: sees task 1 (rocker)");
  const int walked = LineOf("bot: walking to task 1 (rocker)");
  EXPECT_GE(read, 0);
  EXPECT_GT(searched, read);
  EXPECT_GT(seen, searched);
  EXPECT_GT(walked, seen);
}

}  // namespace
