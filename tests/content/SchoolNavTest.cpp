#include <gtest/gtest.h>

#include <sstream>

#include "autoplay/BotDeadEnds.h"
#include "content/prefabs/ThreatObjects.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/runtime/Runtime.h"
#include "tests/content/SchoolFixture.h"
#include "tests/content/SchoolTaskLines.h"

namespace {

using engine::Vec3;

std::shared_ptr<const engine::NavMeshData> SchoolNavMesh() {
  // The static runs the build on the first call; later tests get the same mesh through the shared
  // pointer.
  static const auto mesh = engine::NavMeshBuilder::Build(*SchoolWorld::Get().geometry.navigation);
  return mesh;
}

class SchoolNavTest : public testing::Test {
 protected:
  void SetUp() override {
    // The scene's setup does nothing, as the tests need just an active scene to hold the
    // NavMeshWorld. Registering comes first so that the load finds the name.
    runtime.Scenes().Register("Nav", [](engine::Scene&) {});
    runtime.LoadSceneNow("Nav");
    world = &runtime.ActiveScene()->System<engine::NavMeshWorld>();
    world->SetNavMesh(SchoolNavMesh());
  }

  // "" when a path on the mesh leads from the player's start to the floor point.
  std::string Reach(const Vec3& target) const {
    std::vector<Vec3> corners;
    const Vec3 start = SchoolWorld::Get().map.playerStart.position;
    // A path without corners counts as none, which also keeps corners.back() below off an empty
    // vector.
    if (!world->CalculatePath(start, target, corners) || corners.empty()) return "no path";
    const Vec3 end = corners.back();
    // The last corner has to lie near the target too, within 0.5 in plan and 0.3 in height.
    // Storeys are 4 apart, so an end on the wrong floor straight below the target fails on height.
    if (glm::distance(glm::vec2(end.x, end.z), glm::vec2(target.x, target.z)) > 0.5f ||
        std::fabs(end.y - target.y) > 0.3f) {
      std::ostringstream why;
      why << "path ends at (" << end.x << ", " << end.y << ", " << end.z << ")";
      return why.str();
    }
    return "";
  }

  engine::Runtime runtime;
  engine::NavMeshWorld* world = nullptr;
};

using Line = testsupport::TaskLine;

// Where a player stands to work a hung task: 0.8 in front of the wall line.
std::vector<Line> WallFronts() {
  std::vector<Line> fronts = testsupport::WallTaskLines();
  for (Line& line : fronts) line.criterion -= 0.8f;
  return fronts;
}

std::vector<Vec3> Sample(const std::vector<Line>& lines, int step) {
  std::vector<Vec3> points;
  for (const Line& line : lines) {
    for (int floor = 0; floor < line.floorNum; ++floor) {
      for (int v = line.rangeStart; v <= line.rangeEnd;
           v = (v == line.rangeEnd || v + step <= line.rangeEnd) ? v + step : line.rangeEnd) {
        const float y = static_cast<float>(floor) * 4;
        points.push_back(line.zLine ? Vec3(static_cast<float>(v), y, line.criterion)
                                    : Vec3(line.criterion, y, static_cast<float>(v)));
      }
    }
  }
  return points;
}

TEST_F(SchoolNavTest, EveryPlacementLineIsReachableOnFootFromThePlayersStart) {
  std::ostringstream bad;
  int failures = 0;
  for (const auto& points : {Sample(testsupport::FloorTaskLines(), 3), Sample(WallFronts(), 3)}) {
    for (const Vec3& p : points) {
      const std::string why = Reach(p);
      if (!why.empty() && ++failures <= 8) bad << "\n  (" << p.x << ", " << p.y << ", " << p.z << "): " << why;
    }
  }
  EXPECT_EQ(failures, 0) << bad.str();
}

TEST_F(SchoolNavTest, PatrolPointsStoryPlacesAndHandoutsAreReachable) {
  const content::SchoolMap& map = SchoolWorld::Get().map;
  // The goal has to stay first, because points[0] is shifted below. These are copies, so the map
  // keeps its own position.
  std::vector<content::Anchor> points{map.goal,           map.newWindow,   map.storyPointLeft, map.storyPointBack,
                                      map.strangeGuyWait, map.lockerPlace, map.trashPlace};
  // The goal stands in the door; its floor point is a step inside.
  points[0].position.x += 0.6f;
  for (const auto* group : {&map.navKeys, &map.strangeGuySpots, &map.distributions}) {
    points.insert(points.end(), group->begin(), group->end());
  }
  for (const content::Anchor& point : points) EXPECT_EQ(Reach(point.position), "") << point.name;
}

// Each stairwell on its own: from the corridor in front of it up a storey, by a path no longer than the flights.
TEST_F(SchoolNavTest, EveryStairwellClimbsEachOfItsStoreys) {
  for (const content::Stair& stair : SchoolWorld::Get().map.stairs) {
    for (int storey = stair.firstFloor; storey < stair.lastFloor; ++storey) {
      // At gives plan points, so their y goes into the world's z, and the height comes from
      // StoreyY.
      const engine::Vec2 below = stair.At(-0.8f, 1.0f), above = stair.At(-0.8f, 3.2f);
      const Vec3 from(below.x, content::StoreyY(storey), below.y), to(above.x, content::StoreyY(storey + 1), above.y);
      std::vector<Vec3> corners;
      ASSERT_TRUE(world->CalculatePath(from, to, corners)) << stair.name << " from storey " << storey;
      float length = 0;
      // Written as i + 1 < size because size - 1 would wrap round for an empty list.
      for (std::size_t i = 0; i + 1 < corners.size(); ++i) length += glm::distance(corners[i], corners[i + 1]);
      EXPECT_LT(length, 2 * content::Stair::kDepth + 4) << stair.name << " from storey " << storey;
      EXPECT_NEAR(corners.back().y, to.y, 0.3f) << stair.name << " from storey " << storey;
    }
  }
}

// A pursuer at chase speed walked up each storey of each stairwell, from the corridor in front of it to the corridor
// above, and back down: re-aimed every frame as a chase re-aims it at the player, and sent once as to the last place
// it saw the player. It arrives each time, and its watch against being held on the spot never has to act.
TEST_F(SchoolNavTest, APursuerRunsUpAndDownEveryFlightAtChaseSpeed) {
  engine::Log::ClearRecent();
  engine::SceneObject& runner = runtime.ActiveScene()->CreateObject("runner");
  auto& agent = runner.AddComponent<engine::NavMeshAgent>();
  agent.speed = content::ThreatObjects::kChaseSpeed;
  agent.angularSpeed = 360;
  agent.acceleration = 12;
  // Seconds to the destination, -1 when it was not reached within 12.
  auto run = [&](const Vec3& from, const Vec3& to, bool reaim) {
    runner.SetPosition(from);
    runtime.Step(1.0f / 60);
    agent.SetDestination(to);
    for (float t = 0; t < 12; t += 1.0f / 60) {
      if (reaim) agent.SetDestination(to);
      runtime.Step(1.0f / 60);
      const Vec3 at = runner.Position();
      if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(to.x, to.z)) < 0.3f && std::fabs(at.y - to.y) < 0.3f) return t;
    }
    return -1.0f;
  };
  // The flights and the landing at a run, with time to spare for the turns.
  const float limit = (2 * content::Stair::kDepth + 4) / content::ThreatObjects::kChaseSpeed + 2;
  for (const content::Stair& stair : SchoolWorld::Get().map.stairs) {
    for (int storey = stair.firstFloor; storey < stair.lastFloor; ++storey) {
      const engine::Vec2 below = stair.At(-0.8f, 1.0f), above = stair.At(-0.8f, 3.2f);
      const Vec3 low(below.x, content::StoreyY(storey), below.y), high(above.x, content::StoreyY(storey + 1), above.y);
      for (const bool reaim : {true, false}) {
        SCOPED_TRACE(stair.name + " from storey " + std::to_string(storey) + (reaim ? ", re-aimed" : ", sent once"));
        const float up = run(low, high, reaim);
        EXPECT_GE(up, 0) << "never reached the top";
        EXPECT_LT(up, limit);
        const float down = run(high, low, reaim);
        EXPECT_GE(down, 0) << "never reached the bottom";
        EXPECT_LT(down, limit);
      }
    }
  }
  for (const std::string& line : engine::Log::Recent()) EXPECT_EQ(line.find("held"), std::string::npos) << line;
}

TEST_F(SchoolNavTest, TheGoalIsAFullWalkFromThePlayersStart) {
  const content::SchoolMap& map = SchoolWorld::Get().map;
  std::vector<Vec3> corners;
  ASSERT_TRUE(world->CalculatePath(map.playerStart.position, map.goal.position + Vec3(0.6f, 0, 0), corners));
  float length = 0;
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) length += glm::distance(corners[i], corners[i + 1]);
  EXPECT_GT(length, 30.0f) << "the goal is reached within 5 of it; the start is well out of that";
  EXPECT_EQ(map.playerStart.position.y, 0);
  EXPECT_EQ(map.goal.position.y, 0);
}

TEST_F(SchoolNavTest, PursuersNeverWalkTheTrapField) {
  // A false result means no mesh within 3 of the field's start, so hit is never read.
  engine::NavMeshHit hit;
  EXPECT_FALSE(world->SamplePosition(SchoolWorld::Get().map.trapfield.position, 3, hit));
}

// Where a runner is cornered in the school. A stair joins no loop, so the wing and the corridor leading to it are a
// dead end on either storey, and so are the rooms off them with their one door each, the locker room at the wing's end,
// the library behind the north corridor's west end and the staff room. The corridors round the courtyard and the north
// block lie on loops on every storey, and the wing's flights are a stair.
TEST_F(SchoolNavTest, TheSchoolsDeadEndsAreTheWingAndTheRoomsWithOneDoor) {
  const autoplay::BotDeadEnds deadEnds(SchoolNavMesh()->Mesh());
  const auto at = [&](const Vec3& point) {
    engine::NavMeshHit floor;
    EXPECT_TRUE(world->SamplePosition(point, 1, floor)) << point.x << ", " << point.y << ", " << point.z;
    return deadEnds.At(floor.position);
  };
  struct Case {
    const char* where;
    Vec3 point;
    bool onLoop;
  };
  for (const Case& c : {
           Case{"main corridor", {10, 0, 0}, true},
           Case{"main corridor, first floor", {10, 4, 0}, true},
           Case{"main corridor, second floor", {10, 8, 0}, true},
           Case{"south corridor", {15, 0, -19.5f}, true},
           Case{"north corridor", {30, 0, 19.5f}, true},
           Case{"north corridor, first floor", {30, 4, 19.5f}, true},
           Case{"wing short of its stairs", {-26.5f, 0, -35}, false},
           Case{"wing short of its stairs, first floor", {-26.5f, 4, -35}, false},
           Case{"wing past its stairs", {-26.5f, 0, -60}, false},
           Case{"wing past its stairs, first floor", {-26.5f, 4, -60}, false},
           Case{"locker room", {-30, 0, -73}, false},
           Case{"wing room inside its door", {-29.5f, 0, -36.7f}, false},
           Case{"library", {-2, 0, 16}, false},
           Case{"staff room", {-8, 0, -4}, false},
       }) {
    EXPECT_EQ(at(c.point).onLoop, c.onLoop) << c.where;
  }
  EXPECT_TRUE(at({-22.5f, 1, -46.6f}).onStair);
  EXPECT_FALSE(at({-26.5f, 0, -35}).onStair);
  const autoplay::BotDeadEnds::Place& shortOf = at({-26.5f, 0, -35});
  const autoplay::BotDeadEnds::Place& past = at({-26.5f, 0, -60});
  const autoplay::BotDeadEnds::Place& lockers = at({-30, 0, -73});
  EXPECT_LT(shortOf.depth, past.depth);
  EXPECT_LT(past.depth, lockers.depth);
  // All three open off the south corridor, east of where the wing's corridor leaves it.
  for (const auto* place : {&shortOf, &past, &lockers}) {
    EXPECT_GT(place->mouthAt.x, -20);
    EXPECT_NEAR(place->mouthAt.z, -19.5f, 3);
  }
}

}  // namespace
