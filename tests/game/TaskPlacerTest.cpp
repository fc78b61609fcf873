/*
 * Tests TaskPlacer: which kind of task it draws and where the task ends up. Each scene load builds
 * a new placer with the school's lines, seven templates and three hidden distribution objects, and
 * stores its address in the fixture. GenerateTask(0) draws by the night and mode held in
 * CrossScenesInformation, other indices copy a template as it is, and GenerateGrafitiTask puts a
 * given template on a wall line. The placer remembers its last place number and floor; the tests
 * read these to learn which line a task should lie on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/school/SchoolMap.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/tasks/TaskPlacer.h"

namespace {

using engine::Log;
using engine::SceneObject;
using engine::Vec3;
using Kind = game::TaskPlacer::TaskKind;

// The order must match the slots array in SetUp, where entry i names the template put into slot i.
// KindOf later reads the kind back from that name.
const std::vector<std::string> kTemplateNames{"grafiti", "rocker", "trash", "face", "hand", "huda", "strawDoll"};
constexpr int kPreplaced = 3;

// A game scene with the director's object carrying a TaskPlacer whose templates are small task objects.
class TaskPlacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
    // A fixed seed makes every run draw the same sequence, so a failure can be repeated.
    engine::Random::Seed(20240601u);
    game::CrossScenesInformation::isS3Game = false;
    game::CrossScenesInformation::nightIndex = 0;
    runtime.Scenes().Register("Game", [this](engine::Scene& scene) {
      SceneObject& director = scene.CreateObject("LevelManager");
      // Set again on each load, so placer points into the newest scene; a pointer copied before a
      // reload must not be used after it.
      placer = &director.AddComponent<game::TaskPlacer>();
      content::SchoolMap::Standard().SetTaskLinesOn(*placer);
      engine::Prefab* slots[] = {&placer->grafiti, &placer->rocker, &placer->trash,    &placer->face,
                                 &placer->hand,    &placer->huda,   &placer->strawDoll};
      for (std::size_t i = 0; i < kTemplateNames.size(); ++i) {
        *slots[i] = engine::Prefab(
            kTemplateNames[i],
            [](SceneObject& root) {
              // The picture sits on a child called "image", which is where the challenge mode test
              // looks for the changed sprite.
              SceneObject& image = root.GetScene().CreateObject("image", &root);
              image.AddComponent<engine::SpriteRenderer>().sprite = TemplatePicture();
            },
            Vec3(1, 2, 3), Vec3(0, 30, 0));
      }
      for (int i = 0; i < kPreplaced; ++i) {
        SceneObject& distribution = scene.CreateObject("distribution" + std::to_string(i));
        // The objects stand at x 0, 5 and 10, so a position tells which one was chosen.
        distribution.SetPosition({5.0f * static_cast<float>(i), 0, 7});
        distribution.SetActive(false);
        placer->preplacedDestribution.emplace_back(distribution);
      }
    });
    runtime.LoadSceneNow("Game");
  }
  // These settings are static and outlast the fixture; left as they are, a challenge mode test
  // would change the tests that run after it.
  void TearDown() override {
    game::CrossScenesInformation::isS3Game = false;
    game::CrossScenesInformation::nightIndex = 0;
    Log::SetMuted(false);
  }

  static engine::SpriteRef TemplatePicture() {
    // One shared sprite for all templates, so comparing pointers shows whether a copy still has
    // its template's picture.
    static const engine::SpriteRef picture = std::make_shared<engine::Sprite>();
    return picture;
  }
  // Counts objects without a parent. A copied task raises the number by one whatever its children,
  // while switching on a pre-placed object leaves it unchanged.
  std::size_t RootCount() const { return runtime.ActiveScene()->Roots().size(); }
  // The kind a made task stands for: its template's name, or destribution for a pre-placed object.
  static std::string KindOf(const SceneObject& task) {
    const std::string& name = task.Name();
    // A test for the start of the name. The objects are called "distribution0" and so on, but the
    // kind is spelled "destribution", so the name cannot simply be cut.
    if (name.rfind("distribution", 0) == 0) return "destribution";
    // "rocker(Clone)" becomes "rocker"; a name without the suffix is returned whole.
    return name.substr(0, name.find("(Clone)"));
  }

  engine::Runtime runtime;
  game::TaskPlacer* placer = nullptr;
};

// Puts a space after every number, the last one included, because the log lines are compared as
// exact text: 0, 3 and 7 give "0 3 7 " and an empty list gives an empty string.
std::string Numbers(const std::vector<int>& numbers) {
  std::string text;
  for (const int number : numbers) text += std::to_string(number) + " ";
  return text;
}

TEST_F(TaskPlacerTest, EachNightDrawsEveryKindOfItsPoolOnceThenMakesNothing) {
  const struct {
    int nightIndex;
    std::vector<int> pool;  // kind numbers in pool order
  } nights[] = {
      {0, {0, 1, 2, 7}}, {1, {0, 3, 7}}, {2, {1, 2, 3, 5, 7}}, {3, {2, 3, 4, 5, 7}}, {4, {3, 4, 5, 6, 7}},
  };
  // Indexed by the kind numbers used in the pools above. The last entry, 7, is the kind without a
  // template.
  const char* names[] = {"grafiti", "rocker", "trash", "face", "hand", "huda", "strawDoll", "destribution"};
  for (const auto& night : nights) {
    SCOPED_TRACE("night " + std::to_string(night.nightIndex));
    game::CrossScenesInformation::nightIndex = night.nightIndex;
    // Loading again gives a new placer that has no pool yet, so the night set just before decides
    // the next one.
    runtime.LoadSceneNow("Game");
    Log::ClearRecent();

    std::vector<int> remaining = night.pool;
    // The pool is announced once, at the first draw. Every draw then adds a line with the kind and
    // the numbers still left, in pool order.
    std::vector<std::string> expectedLog{"本日のタスクを決定しました: " + Numbers(night.pool)};
    for (std::size_t draw = 0; draw < night.pool.size(); ++draw) {
      const engine::Handle<SceneObject> task = placer->GenerateTask(0);
      ASSERT_TRUE(task);
      const std::string kind = KindOf(*task);
      const auto it = std::find_if(remaining.begin(), remaining.end(), [&](int k) { return names[k] == kind; });
      // Has to stop the test here, because erasing the end iterator on the next line would be
      // undefined.
      ASSERT_NE(it, remaining.end()) << kind << " drawn twice or not in the pool";
      remaining.erase(it);
      expectedLog.push_back("今回のタスク:" + kind + ", 残りタスクは: " + Numbers(remaining));
    }
    EXPECT_EQ(Log::Recent(), expectedLog);

    // Taken before one draw too many: with the pool empty, the call must change neither the
    // memories nor the scene nor the log.
    const std::int32_t placeNum = placer->previousPlaceNum;
    const std::int32_t floor = placer->previousFloor;
    const std::size_t objects = RootCount();
    Log::ClearRecent();
    EXPECT_FALSE(placer->GenerateTask(0));
    EXPECT_EQ(placer->previousPlaceNum, placeNum);
    EXPECT_EQ(placer->previousFloor, floor);
    EXPECT_EQ(RootCount(), objects);
    EXPECT_TRUE(Log::Recent().empty());
  }
}

TEST_F(TaskPlacerTest, TheDeveloperCommandDrawsAHundredTimesAndStopsMakingTasksWhenThePoolIsEmpty) {
  const std::size_t before = RootCount();
  placer->TestGenerate();
  ASSERT_TRUE(placer->remainKinds);
  EXPECT_TRUE(placer->remainKinds->empty());
  // Night 0 has the kinds 0, 1, 2 and 7. The first three are copied from templates and add one
  // root object each.
  EXPECT_EQ(RootCount(), before + 3) << "three copies; the distribution object already stood there";
  // One line for the pool and one for each of the four draws; the other 96 calls log nothing.
  EXPECT_EQ(Log::Recent().size(), 5u);
}

TEST_F(TaskPlacerTest, TheChallengeModeOnlyMakesPaperCharmsOnWallsWithARandomPicture) {
  game::CrossScenesInformation::isS3Game = true;
  std::vector<engine::SpriteRef> pictures;
  for (int i = 0; i < 3; ++i) pictures.push_back(std::make_shared<engine::Sprite>());
  placer->hudaVariation = pictures;

  std::set<const engine::Sprite*> used;
  // Forty draws among three pictures make it very unlikely that one of them is missed, and the
  // fixed seed keeps the outcome the same on every run.
  for (int i = 0; i < 40; ++i) {
    const engine::Handle<SceneObject> task = placer->GenerateTask(0);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Name(), "huda(Clone)");
    // Wall tasks hang 1.5 above their floor and the floors are 4 apart, so the heights allowed are
    // 1.5, 5.5 and 9.5.
    const float height = task->Position().y - 1.5f;
    EXPECT_TRUE(height == 0 || height == 4 || height == 8) << task->Position().y;
    const engine::SpriteRef sprite = task->Find("image")->GetComponent<engine::SpriteRenderer>()->sprite;
    ASSERT_NE(std::find(pictures.begin(), pictures.end(), sprite), pictures.end());
    used.insert(sprite.get());
  }
  EXPECT_EQ(used.size(), pictures.size());
  // This mode neither builds nor uses the night's pool, so the optional stays empty and no draw is
  // logged.
  EXPECT_FALSE(placer->remainKinds);
  EXPECT_TRUE(Log::Recent().empty());

  placer->hudaVariation.clear();
  // With no pictures to choose from, the copy keeps the one from its template.
  EXPECT_EQ(placer->GenerateTask(0)->Find("image")->GetComponent<engine::SpriteRenderer>()->sprite, TemplatePicture());
}

TEST_F(TaskPlacerTest, StoryCopiesKeepTheTemplatesPoseAndTouchNeitherPoolNorMemories) {
  // Index 1 gives the locker, while 2 and the negative -4 both give the trash.
  const struct {
    int taskIndex;
    const char* name;
  } copies[] = {{1, "rocker(Clone)"}, {2, "trash(Clone)"}, {-4, "trash(Clone)"}};
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.taskIndex);
    const engine::Handle<SceneObject> task = placer->GenerateTask(copy.taskIndex);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Name(), copy.name);
    // The position and the yaw of 30 are those given to the templates in SetUp; no line is
    // involved.
    EXPECT_EQ(task->Position(), Vec3(1, 2, 3));
    EXPECT_NEAR(task->EulerAngles().y, 30, 1e-3);
  }
  // -1 means that nothing has been placed yet, so a story copy does not limit where the next drawn
  // task may go.
  EXPECT_EQ(placer->previousPlaceNum, -1);
  EXPECT_EQ(placer->previousFloor, -1);
  EXPECT_FALSE(placer->remainKinds);
  EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(TaskPlacerTest, ADistributionTaskSwitchesOnAPreplacedObjectWhereItStands) {
  // Filling the pool by hand leaves a single kind to draw, so the result does not depend on
  // chance.
  placer->remainKinds = std::vector<Kind>{Kind::destribution};
  // Values other than the initial -1, so that both an overwrite and a reset would show in the
  // checks at the end.
  placer->previousPlaceNum = 4;
  placer->previousFloor = 1;
  const engine::Handle<SceneObject> task = placer->GenerateTask(0);
  ASSERT_TRUE(task);
  EXPECT_TRUE(task->ActiveSelf());
  const auto& preplaced = placer->preplacedDestribution;
  const auto chosen = std::find(preplaced.begin(), preplaced.end(), task);
  ASSERT_NE(chosen, preplaced.end());
  // The index in the list times 5 is the x given in SetUp, which shows that the object was not
  // moved.
  EXPECT_EQ(task->Position(), Vec3(5.0f * static_cast<float>(chosen - preplaced.begin()), 0, 7));
  // All three started hidden, so exactly one active object means the draw switched on the chosen
  // one and left the others alone.
  EXPECT_EQ(std::count_if(preplaced.begin(), preplaced.end(), [](const auto& o) { return o->ActiveSelf(); }), 1);
  EXPECT_EQ(placer->previousPlaceNum, 4);
  EXPECT_EQ(placer->previousFloor, 1);
}

TEST_F(TaskPlacerTest, ADistributionDrawWithoutPreplacedObjectsMakesNoTaskInsteadOfReadingPastTheList) {
  placer->preplacedDestribution.clear();
  placer->remainKinds = std::vector<Kind>{Kind::destribution};
  Log::ClearRecent();
  EXPECT_FALSE(placer->GenerateTask(0));
  // Stops the test if the count is wrong, since the next line reads the second entry.
  ASSERT_EQ(Log::Recent().size(), 2u);
  EXPECT_EQ(Log::Recent()[1], "TaskPlacer: preplacedDestribution is empty; no distribution task made");
}

// One placement checked against the line its place number names.
void ExpectOnLine(const SceneObject& task, const game::TaskDetail& line, bool zLine, std::int32_t floor,
                  float baseHeight) {
  const Vec3 at = task.Position();
  // A failed ASSERT returns from this helper only; the calling test goes on with its next
  // statement.
  ASSERT_LT(floor, line.floorNum);
  // On floor 2 a wall task with a base height of 1.5 must be at 2 * 4 + 1.5 = 9.5.
  EXPECT_EQ(at.y, static_cast<float>(floor) * 4 + baseHeight);
  // A z-line has a fixed z and runs along x; an x-line is the other way round.
  const float fixed = zLine ? at.z : at.x;
  const float along = zLine ? at.x : at.z;
  EXPECT_EQ(fixed, line.criterion);
  // Rounding to whole tenths and dividing again must give the very same float: -13.7 becomes -137
  // and then -13.7 again. Anything between two grid points would differ.
  const float tenths = std::round(along * 10);
  EXPECT_EQ(along, tenths / 10.0f) << "on the 0.1-unit grid";
  // Both ends of the range are allowed.
  EXPECT_GE(tenths, static_cast<float>(line.range_start * 10));
  EXPECT_LE(tenths, static_cast<float>(line.range_end * 10));
  if (zLine) {
    EXPECT_NEAR(task.EulerAngles().y, 30, 1e-3) << "a z-line keeps the template's rotation";
  } else {
    // On an x-line the rotation is replaced by a quarter turn about y, so nothing of the
    // template's 30 degrees may remain.
    const Vec3 euler = task.EulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3);
    EXPECT_NEAR(euler.y, 90, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
  }
}

TEST_F(TaskPlacerTest, LongRunsOfBothFamiliesNeverRepeatAPlaceNumberOrFloorAndStayOnTheirLines) {
  std::map<std::pair<bool, int>, std::set<int>> floorsSeen;  // (wall family, place number) -> floors
  std::map<std::pair<bool, int>, std::set<int>> tenthsSeen;
  for (int i = 0; i < 20000; ++i) {
    // Copied before the draw, because the placer overwrites both memories when it places a task.
    const std::int32_t lastPlace = placer->previousPlaceNum;
    const std::int32_t lastFloor = placer->previousFloor;
    const bool wall = engine::Random::Range(0, 2) == 0;
    engine::Handle<SceneObject> task;
    if (wall) {
      task = placer->GenerateGrafitiTask(placer->grafiti);
    } else {
      // Refilled with one kind in every round, so the pool never runs out. Both kinds lie on the
      // floor lines and take turns.
      placer->remainKinds = std::vector<Kind>{i % 2 ? Kind::rocker : Kind::trash};
      task = placer->GenerateTask(0);
    }
    ASSERT_TRUE(task);
    const std::int32_t place = placer->previousPlaceNum;
    const std::int32_t floor = placer->previousFloor;
    // The two families share these memories: after a wall task at place 2, the next floor task may
    // not use its own place 2 either, although that is a different line.
    ASSERT_NE(place, lastPlace) << "step " << i;
    ASSERT_NE(floor, lastFloor) << "step " << i;
    if (wall) {
      ASSERT_LT(place, 6);
      // Wall places 0 to 3 index grafiti_z, and 4 and 5 index grafiti_x after subtracting 4.
      const bool zLine = place < 4;
      ExpectOnLine(*task, zLine ? placer->grafiti_z[place] : placer->grafiti_x[place - 4], zLine, floor, 1.5f);
    } else {
      ASSERT_LT(place, 7);
      // Floor places 0 to 2 index place_z, and 3 to 6 index place_x after subtracting 3.
      const bool zLine = place < 3;
      ExpectOnLine(*task, zLine ? placer->place_z[place] : placer->place_x[place - 3], zLine, floor, 0);
    }
    floorsSeen[{wall, place}].insert(floor);
    const Vec3 at = task->Position();
    const bool zLine = place < (wall ? 4 : 3);
    tenthsSeen[{wall, place}].insert(static_cast<int>(std::round((zLine ? at.x : at.z) * 10)));
    // Destroyed once measured, so that 20000 rounds do not fill the scene with copies.
    runtime.ActiveScene()->Destroy(*task);
    if (i % 50 == 0) runtime.Step(1.0f / 60.0f);
  }
  // Every line was used on each of its floors.
  EXPECT_EQ(floorsSeen.size(), 13u);
  // The key joins the family and the place number, which keeps the 6 wall lines and 7 floor lines
  // apart. The same splits at 4 and 3 lead back from a key to its line.
  for (const auto& [line, floors] : floorsSeen) {
    const game::TaskDetail& detail =
        line.first ? (line.second < 4 ? placer->grafiti_z[line.second] : placer->grafiti_x[line.second - 4])
                   : (line.second < 3 ? placer->place_z[line.second] : placer->place_x[line.second - 3]);
    EXPECT_EQ(floors.size(), static_cast<std::size_t>(detail.floorNum));
    // Both ends of the range can come up; the short lines are drawn often enough to show it.
    const std::set<int>& tenths = tenthsSeen[line];
    // 20000 rounds over 13 lines are about 1500 per line. A range of 13 units has 131 grid points,
    // so its ends should come up several times; the longest, 60 units with 601 points, could miss
    // one.
    if (detail.range_end - detail.range_start <= 20) {
      // The set is sorted, so its first and last elements are the extremes that were drawn.
      EXPECT_EQ(*tenths.begin(), detail.range_start * 10);
      EXPECT_EQ(*tenths.rbegin(), detail.range_end * 10);
    }
  }
}

TEST_F(TaskPlacerTest, TheFirstPlacementOfASceneMayUseAnyPlaceNumberAndFloor) {
  std::set<int> places;
  std::set<int> floors;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::Seed(seed);
    // The new placer starts with both memories at -1, which matches no place or floor and so rules
    // none out.
    runtime.LoadSceneNow("Game");
    placer->GenerateGrafitiTask(placer->face);
    places.insert(placer->previousPlaceNum);
    floors.insert(placer->previousFloor);
  }
  // Place 0 and floor 0 must be among the results; a memory that started at 0 would exclude them
  // from the first draw.
  EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(floors, (std::set<int>{0, 1, 2}));
}

// The lines the school's map hands the placer, against the coordinates the school's plan gives them.
TEST(TaskPlacerTables, TheLinesHoldTheSchoolsCoordinates) {
  // Needs no scene, because only the tables are filled and read.
  game::TaskPlacer placer;
  content::SchoolMap::Standard().SetTaskLinesOn(placer);
  // An entry holds the fixed coordinate, the start and end of the range, and the number of floors.
  // The first three belong to place_z and the other four to place_x, the order in which the lists
  // are joined below.
  const std::vector<game::TaskDetail> floorLines{{0, -14, 46, 3},       {19.5f, -3, 43, 2},  {-19.5f, -2, 35, 3},
                                                 {-26.5f, -68, -23, 2}, {35.1f, -17, -4, 3}, {-3.4f, -17, -4, 3},
                                                 {18.6f, 2, 15, 2}};
  // Four entries for grafiti_z, then two for grafiti_x.
  const std::vector<game::TaskDetail> wallLines{{20.98f, -3, 41, 2}, {1.48f, -13, 14, 3},    {1.48f, 24, 41, 3},
                                                {-18.02f, 2, 31, 3}, {-25.02f, -40, -23, 2}, {-25.02f, -67, -51, 2}};
  std::vector<game::TaskDetail> floors(placer.place_z.begin(), placer.place_z.end());
  floors.insert(floors.end(), placer.place_x.begin(), placer.place_x.end());
  std::vector<game::TaskDetail> walls(placer.grafiti_z.begin(), placer.grafiti_z.end());
  walls.insert(walls.end(), placer.grafiti_x.begin(), placer.grafiti_x.end());
  const auto same = [](const game::TaskDetail& a, const game::TaskDetail& b) {
    return a.criterion == b.criterion && a.range_start == b.range_start && a.range_end == b.range_end &&
           a.floorNum == b.floorNum;
  };
  // The sizes have to match before the loops, which use one index for both lists and would
  // otherwise read past the shorter one.
  ASSERT_EQ(floors.size(), floorLines.size());
  ASSERT_EQ(walls.size(), wallLines.size());
  for (std::size_t i = 0; i < floors.size(); ++i) EXPECT_TRUE(same(floors[i], floorLines[i])) << "floor line " << i;
  for (std::size_t i = 0; i < walls.size(); ++i) EXPECT_TRUE(same(walls[i], wallLines[i])) << "wall line " << i;
  // Handing over the lines must not count as a placement.
  EXPECT_EQ(placer.previousPlaceNum, -1);
  EXPECT_EQ(placer.previousFloor, -1);
}

}  // namespace
