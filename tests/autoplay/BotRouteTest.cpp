/*
 * Plans routes for a bot over a small navigation mesh, then walks the planned corners by hand to
 * see how steering and standstill detection answer. The mesh is built once for the suite and
 * shared, while runtime, scene and nav world are new for each test. Every test calls Plan first,
 * as Steer and Stalled work on the planned route. The nav world's own shortest path is the
 * yardstick for the shape of the planned one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/BotRoute.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"

namespace {

using autoplay::BotRoute;
using engine::Vec3;

// Appends a flat rectangle as two triangles. The vertex count must be read before the insert,
// because the indices are offsets from it: a second floor starts at 4 and uses 4, 5, 6 and 4, 6,
// 7.
void AddFloor(engine::Mesh& mesh, float x0, float x1, float z0, float z1) {
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// An L of two corridors three units wide: east along z 0 to 3, then north along x 17 to 20. The inner corner of
// the bend stands at (17, 3).
class BotRouteTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Mesh floor;
    AddFloor(floor, 0, 20, 0, 3);
    // This floor meets the first along z 3 from x 17 to 20, but each keeps its own vertices, even
    // at (20, 3) where both have a corner.
    AddFloor(floor, 17, 20, 3, 20);
    mesh = engine::NavMeshBuilder::Build(floor);
  }
  static void TearDownTestSuite() { mesh.reset(); }
  void SetUp() override { nav.SetNavMesh(mesh); }

  static inline std::shared_ptr<const engine::NavMeshData> mesh;
  engine::Runtime runtime;
  engine::Scene scene{"L", runtime};
  engine::NavMeshWorld nav{scene};
  static inline const Vec3 kInnerCorner{17, 0, 3};
  static inline const Vec3 kStart{2, 0, 1.5f};
  static inline const Vec3 kEnd{18.5f, 0, 18};
};

TEST_F(BotRouteTest, TheBendIsTakenWideOfTheInnerCornerAndStaysOnTheMesh) {
  std::vector<Vec3> shortest;
  ASSERT_TRUE(nav.CalculatePath(kStart, kEnd, shortest));
  BotRoute route;
  ASSERT_TRUE(route.Plan(nav, kStart, kEnd, 0));
  ASSERT_EQ(route.Corners().size(), shortest.size());
  ASSERT_GE(shortest.size(), 3u) << "the way bends";
  // Every turn keeps clear of the inner corner by more than the shortest way does.
  for (std::size_t i = 1; i + 1 < shortest.size(); ++i) {
    const Vec3 bend = route.Corners()[i];
    // The margin of 0.2 makes the test fail when Plan merely hands back the shortest path.
    EXPECT_GT(FlatDistance(bend, kInnerCorner), FlatDistance(shortest[i], kInnerCorner) + 0.2f) << "turn " << i;
    engine::NavMeshHit onMesh;
    // The search radius is wide and the check after it narrow: a bend pushed 0.3 off the floor is
    // still found by the sample, but comes back moved by 0.3 and fails the 0.05 limit.
    ASSERT_TRUE(nav.SamplePosition(bend, 0.5f, onMesh));
    EXPECT_LT(FlatDistance(onMesh.position, bend), 0.05f) << "turn " << i << " is still on the floor";
  }
  EXPECT_EQ(route.Corners().front(), shortest.front());
  EXPECT_EQ(route.Corners().back(), shortest.back());
}

TEST_F(BotRouteTest, SteeringPassesReachedCornersAndAStandstillIsAStallOncePerWindow) {
  BotRoute route;
  ASSERT_TRUE(route.Plan(nav, kStart, kEnd, 0));
  const std::vector<Vec3> corners = route.Corners();
  EXPECT_EQ(route.Steer(kStart), corners[1]);
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    // Holds on each round because the corner being steered to is still an inner one; the last
    // round's Steer moves on to the final corner, so the check after the loop turns true.
    EXPECT_FALSE(route.AtLastCorner());
    EXPECT_EQ(route.Steer(corners[i] + Vec3(0.2f, 0, 0)), corners[i + 1]) << "near enough counts as reached";
  }
  EXPECT_TRUE(route.AtLastCorner());
  EXPECT_FALSE(route.Steer(kEnd)) << "nothing left at the end";

  // Planning again at time 0 puts the route back at its start and gives the stall checks below a
  // known starting time.
  ASSERT_TRUE(route.Plan(nav, kStart, kEnd, 0));
  EXPECT_FALSE(route.Stalled(kStart, 1)) << "too soon to tell";
  EXPECT_TRUE(route.Stalled(kStart, BotRoute::kStallWindow + 0.1));
  EXPECT_FALSE(route.Stalled(kStart, BotRoute::kStallWindow + 0.2)) << "once per window";
  // A full window plus 0.1 has passed since the stall was reported, so time alone would allow
  // another one; it is the three units of movement that must prevent it.
  EXPECT_FALSE(route.Stalled(kStart + Vec3(3, 0, 0), 2 * BotRoute::kStallWindow + 0.2)) << "three units on";
}

TEST_F(BotRouteTest, NoRouteWhereTheMeshDoesNotLead) {
  BotRoute route;
  // The L ends at 20 on both axes, so this goal lies 40 units beyond it each way. A failed Plan
  // must leave the route empty.
  EXPECT_FALSE(route.Plan(nav, kStart, {60, 0, 60}, 0));
  EXPECT_TRUE(route.Empty());
}

}  // namespace
