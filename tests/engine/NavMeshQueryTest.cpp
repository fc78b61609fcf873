/*
 * Checks path, nearest-point and ray queries on the three-storey test map, then which triangles
 * the builder turns into walkable polygons. The query tests share one prebuilt mesh, which the
 * fixture puts into a new scene's NavMeshWorld before each test. The build tests need no scene:
 * they make small meshes and look at polygon counts and log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/NavTestMap.h"

namespace {

using engine::Mesh;
using engine::NavMeshHit;
using engine::NavMeshWorld;
using engine::Vec3;

class NavMeshQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().Register("Nav", [](engine::Scene&) {});
    runtime.LoadSceneNow("Nav");
    world = &runtime.ActiveScene()->System<NavMeshWorld>();
    world->SetNavMesh(navtest::StoreyNavMesh());
  }

  engine::Runtime runtime;
  // Points into the active scene of `runtime`, so it is set only after the scene is loaded and
  // would dangle if a test loaded another.
  NavMeshWorld* world = nullptr;
};

TEST_F(NavMeshQueryTest, PathFromGroundClimbsBothRampsToTheTopFloor) {
  std::vector<Vec3> corners;
  ASSERT_TRUE(world->CalculatePath(navtest::kGroundStart, navtest::kTopGoal, corners));
  ASSERT_GE(corners.size(), 4u);
  EXPECT_NEAR(glm::distance(corners.front(), navtest::kGroundStart), 0, 0.15f);
  EXPECT_NEAR(glm::distance(corners.back(), navtest::kTopGoal), 0, 0.15f);

  // Through the gap in the wall, then up to the first floor before the second; never down a storey.
  float highest = 0;
  bool throughGap = false;
  // Looks at each stretch between two corners. `highest` starts at ground level, and a dip of up
  // to 0.3 is allowed, far less than the 4 between storeys.
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    const Vec3 a = corners[i], b = corners[i + 1];
    EXPECT_GT(b.y, highest - 0.3f) << "corner " << i + 1 << " goes down";
    highest = std::max(highest, b.y);
    // The product is zero or negative when the ends lie on both sides of x 10 or touch it. Unequal
    // x keeps the division below from being by zero, and the height test leaves out crossings on
    // the upper storeys.
    if ((a.x - 10) * (b.x - 10) <= 0 && a.x != b.x && a.y < 1 && b.y < 1) {
      // Height z where the stretch meets x 10: from x 8, z 6 to x 12, z 10 it is 6 + 4 * 2 / 4 =
      // 8, inside the gap that starts at z 7.
      const float z = a.z + (b.z - a.z) * (10 - a.x) / (b.x - a.x);
      EXPECT_GT(z, 7.3f) << "crosses the wall";
      throughGap = true;
    }
  }
  EXPECT_TRUE(throughGap);
  EXPECT_NEAR(highest, 8, 0.15f);
  const auto onFirst =
      std::find_if(corners.begin(), corners.end(), [](const Vec3& c) { return std::abs(c.y - 4) < 0.2f; });
  const auto onSecond = std::find_if(corners.begin(), corners.end(), [](const Vec3& c) { return c.y > 7.8f; });
  // If no corner lies on the first floor, `onFirst` is the end and this fails. `onSecond` cannot
  // be the end once the check on `highest` has passed.
  EXPECT_LT(onFirst, onSecond);
}

TEST_F(NavMeshQueryTest, UnreachableIslandGivesAPartialPathToTheNearestReachablePoint) {
  std::vector<Vec3> corners;
  // False means the goal was not reached, yet the corners still lead as far as the main floors,
  // which end at x 30.
  EXPECT_FALSE(world->CalculatePath(navtest::kGroundStart, {45, 0, 5}, corners));
  ASSERT_FALSE(corners.empty());
  EXPECT_LT(corners.back().x, 30.0f);

  // No floor is near this goal, so there is not even a partial path; the corners of the call
  // before must be cleared.
  EXPECT_FALSE(world->CalculatePath(navtest::kGroundStart, {200, 0, 200}, corners));
  EXPECT_TRUE(corners.empty());
}

struct SampleCase {
  const char* name;
  Vec3 point;
  float maxDistance;
  bool hit;
  Vec3 expected;  // where the hit lies, when there is one
};

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestStoreyWithinReach) {
  // The mesh starts about 0.4 inside the floor's edge, so from x -1 the nearest point is 1.4 away:
  // a reach of 2 finds it, a reach of 1 does not.
  const SampleCase cases[] = {
      {"above the ground floor", {25, 1, 2}, 2, true, {25, 0, 2}},
      {"on the first floor, not the ground below", {5, 4.5f, 8}, 2, true, {5, 4, 8}},
      {"on the top floor", {25, 8.2f, 5}, 1, true, {25, 8, 5}},
      {"off the edge, within reach", {-1, 0, 8}, 2, true, {0.4f, 0, 8}},
      {"off the edge, beyond reach", {-1, 0, 8}, 1, false, {}},
      {"far from everything", {100, 0, 100}, 5, false, {}},
  };
  for (const SampleCase& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(world->SamplePosition(c.point, c.maxDistance, hit), c.hit) << c.name;
    EXPECT_EQ(hit.hit, c.hit) << c.name;
    if (!c.hit) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f) << c.name;
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f) << c.name;
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f) << c.name;
    EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f) << c.name;
    EXPECT_LE(hit.distance, c.maxDistance) << c.name;
  }
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheWallAndPassesOpenFloor) {
  NavMeshHit hit;
  // False means nothing blocked the ray; the hit then holds the ray's end.
  EXPECT_FALSE(world->Raycast({2, 0, 2}, {8, 0, 2}, hit));
  EXPECT_NEAR(hit.position.x, 8, 0.05f);

  EXPECT_TRUE(world->Raycast({2, 0, 2}, {15, 0, 2}, hit));
  EXPECT_NEAR(hit.position.x, 9.5f, 0.25f);  // the wall's face less the agent radius
  EXPECT_NEAR(hit.distance, hit.position.x - 2, 0.1f);
}

TEST_F(NavMeshQueryTest, WithoutAMeshEveryQueryFindsNothing) {
  // Clears only this scene's world; the shared mesh stays for the other tests.
  world->SetNavMesh(nullptr);
  NavMeshHit hit;
  std::vector<Vec3> corners;
  EXPECT_FALSE(world->HasNavMesh());
  EXPECT_FALSE(world->SamplePosition(navtest::kGroundStart, 5, hit));
  EXPECT_FALSE(world->CalculatePath(navtest::kGroundStart, navtest::kTopGoal, corners));
  // The same answer as for a clear ray, so only HasNavMesh tells the two apart.
  EXPECT_FALSE(world->Raycast({2, 0, 2}, {8, 0, 2}, hit));
}

// The slope follows from the rise over 10 units: 5.77 / 10 is the tangent of 30 degrees, 17.3 / 10
// that of 60.
struct SurfaceCase {
  const char* name;
  float y0, y1;  // height at x 0 and x 10
  bool flip;     // wound to face down
  bool walkable;
};

TEST(NavMeshBuildTest, OnlyUpwardFacesWithinTheSlopeLimitAreWalkable) {
  engine::Log::SetMuted(true);
  const SurfaceCase cases[] = {
      {"flat floor", 0, 0, false, true},
      {"30 degree ramp", 0, 5.77f, false, true},
      {"60 degree slope", 0, 17.3f, false, false},
      {"flat floor facing down (a ceiling)", 0, 0, true, false},
  };
  for (const SurfaceCase& c : cases) {
    Mesh mesh;
    navtest::AddFloor(mesh, 0, 10, 0, 10, c.y0, c.y1);
    if (c.flip) {
      // Turns the indices 0 1 2, 0 2 3 into 0 2 1, 0 3 2, which reverses both triangles.
      std::swap(mesh.indices[1], mesh.indices[2]);
      std::swap(mesh.indices[4], mesh.indices[5]);
    }
    const auto data = engine::NavMeshBuilder::Build(mesh);
    ASSERT_TRUE(data) << c.name;
    EXPECT_EQ(data->PolygonCount() > 0, c.walkable) << c.name;
  }
  engine::Log::SetMuted(false);
}

TEST(NavMeshBuildTest, BadInputIsSkippedWithALogLine) {
  engine::Log::SetMuted(true);
  engine::Log::ClearRecent();
  const auto empty = engine::NavMeshBuilder::Build(Mesh{});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->TileCount(), 0);
  EXPECT_TRUE(engine::Log::Contains("no triangles"));

  Mesh mesh;
  navtest::AddFloor(mesh, 0, 10, 0, 10, 0, 0);
  // The floor has only vertices 0 to 3, so index 99 makes this triangle invalid; the two good ones
  // must still give polygons.
  mesh.indices.insert(mesh.indices.end(), {0, 1, 99});
  const auto floor = engine::NavMeshBuilder::Build(mesh);
  ASSERT_TRUE(floor);
  EXPECT_GT(floor->PolygonCount(), 0);
  EXPECT_TRUE(engine::Log::Contains("skipped 1 triangles"));
  engine::Log::SetMuted(false);
}

}  // namespace
