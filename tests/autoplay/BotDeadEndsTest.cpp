#include <gtest/gtest.h>

#include "autoplay/BotDeadEnds.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"

namespace {

using autoplay::BotDeadEnds;
using engine::Vec3;

// An upward-facing quad over x0..x1, z0..z1, its height going from y0 at x0 to y1 at x1.
void AddFloor(engine::Mesh& mesh, float x0, float x1, float z0, float z1, float y0 = 0, float y1 = 0) {
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), {{x0, y0, z0}, {x0, y0, z1}, {x1, y1, z1}, {x1, y1, z0}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A ring of corridors three units wide round a 30 by 30 square; off its east side a spur runs 18 further east
// and ends in a room eight across; off its west side a ramp climbs 4 over 12 to a landing. An island
// stands apart.
class BotDeadEndsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Mesh floor;
    AddFloor(floor, 0, 30, 0, 3);
    AddFloor(floor, 0, 30, 27, 30);
    AddFloor(floor, 0, 3, 3, 27);
    AddFloor(floor, 27, 30, 3, 27);
    AddFloor(floor, 30, 48, 12, 15);
    AddFloor(floor, 48, 56, 9.5f, 17.5f);
    AddFloor(floor, -12, 0, 12, 15, 4, 0);
    AddFloor(floor, -16, -12, 10, 17, 4, 4);
    AddFloor(floor, 80, 90, 0, 10);
    mesh = engine::NavMeshBuilder::Build(floor);
    deadEnds = std::make_unique<BotDeadEnds>(mesh->Mesh());
  }
  static void TearDownTestSuite() {
    deadEnds.reset();
    mesh.reset();
  }
  void SetUp() override { nav.SetNavMesh(mesh); }

  const BotDeadEnds::Place& At(const Vec3& point) const {
    engine::NavMeshHit hit;
    EXPECT_TRUE(nav.SamplePosition(point, 1, hit)) << point.x << ", " << point.z;
    return deadEnds->At(hit.position);
  }

  static inline std::shared_ptr<const engine::NavMeshData> mesh;
  static inline std::unique_ptr<BotDeadEnds> deadEnds;
  engine::Runtime runtime;
  engine::Scene scene{"Ring", runtime};
  engine::NavMeshWorld nav{scene};
};

TEST_F(BotDeadEndsTest, TheRingIsALoopAndSoIsAnIslandWithNoWayOut) {
  for (const Vec3& point : {Vec3(15, 0, 1.5f), Vec3(1.5f, 0, 15), Vec3(15, 0, 28.5f), Vec3(28.5f, 0, 13.5f),
                            Vec3(28.5f, 0, 25), Vec3(85, 0, 5)}) {
    const BotDeadEnds::Place& place = At(point);
    EXPECT_TRUE(place.onLoop) << point.x << ", " << point.z;
    EXPECT_FALSE(place.onStair) << point.x << ", " << point.z;
  }
}

TEST_F(BotDeadEndsTest, TheSpurAndItsRoomAreADeadEndOpeningOffTheRingDeeperTheFartherIn) {
  float lastDepth = 0;
  for (const Vec3& point : {Vec3(38, 0, 13.5f), Vec3(54, 0, 16)}) {
    const BotDeadEnds::Place& place = At(point);
    EXPECT_FALSE(place.onLoop) << point.x;
    EXPECT_GT(place.depth, lastDepth) << point.x;
    lastDepth = place.depth;
    // The mouth is on the ring's east side, where the spur leaves it.
    EXPECT_LT(glm::distance(glm::vec2(place.mouthAt.x, place.mouthAt.z), glm::vec2(29, 13.5f)), 4) << point.x;
  }
  EXPECT_GT(lastDepth, 15);
}

// A stair is no part of a loop, nor of a dead end: the line of sight breaks round it.
TEST_F(BotDeadEndsTest, TheRampIsAStairAndItsFloorIsNoDeadEnd) {
  for (const Vec3& point : {Vec3(-2, 0.7f, 13.5f), Vec3(-6, 2, 13.5f), Vec3(-10, 3.3f, 13.5f)}) {
    const BotDeadEnds::Place& ramp = At(point);
    EXPECT_TRUE(ramp.onStair) << point.x;
    EXPECT_TRUE(ramp.onLoop) << point.x;
  }
  EXPECT_FALSE(At({-14, 4, 13.5f}).onStair);
}

TEST_F(BotDeadEndsTest, ARunGoesNoDeeperIntoADeadEndThanThePursuerLeavesTimeToComeBackOutOf) {
  const Vec3 inSpur(38, 0, 13.5f);
  const Vec3 onRing(15, 0, 1.5f);
  const Vec3 atMouth(29, 0, 11);
  const Vec3 inRoom(54, 0, 16);
  const Vec3 farRound(1.5f, 0, 25);
  struct Case {
    const char* what;
    Vec3 feet;
    Vec3 end;
    Vec3 pursuer;
    bool cornering;
  };
  for (const Case& c : {
           Case{"into the room, the pursuer at the mouth", inSpur, inRoom, atMouth, true},
           Case{"back toward the mouth", inRoom, inSpur, atMouth, false},
           Case{"into the spur from the ring, the pursuer at its mouth", onRing, {46, 0, 13.5f}, atMouth, true},
           Case{"a little way into the spur from the ring, the pursuer far round", onRing, inSpur, farRound, false},
           Case{"far into the spur from the ring, the pursuer far round", onRing, inRoom, farRound, true},
           Case{"round the ring, the pursuer at the mouth", onRing, {1.5f, 0, 15}, atMouth, false},
           Case{"out of the spur onto the ring", inSpur, {28.5f, 0, 25}, atMouth, false},
       }) {
    EXPECT_EQ(BotDeadEnds::Cornering(At(c.feet), c.feet, At(c.end), {c.pursuer}), c.cornering) << c.what;
  }
}

TEST_F(BotDeadEndsTest, APointOffTheFloorReadsAsOnALoop) {
  EXPECT_TRUE(deadEnds->At({15, 0, 15}).onLoop);
  EXPECT_TRUE(deadEnds->At({40, 4, 13.5f}).onLoop);
}

}  // namespace
