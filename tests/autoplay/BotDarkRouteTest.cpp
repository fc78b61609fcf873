#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/BotDarkRoute.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace {

using autoplay::BotDarkRoute;
using engine::SceneObject;
using engine::Vec3;

float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

void Wall(engine::Scene& scene, Vec3 centre, Vec3 size) {
  SceneObject& wall = scene.CreateObject("wall");
  wall.SetPosition(centre);
  auto& box = wall.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.isStatic = true;
}

// A closed room 24 units square on a floor at height 40, split by two partitions into a serpentine: from the
// start in the south-west corner east, back west through the middle, and east again to the goal in the north-east.
class BotDarkRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().Register("field", [this](engine::Scene& scene) {
      const float y = kFloor + 1.5f;
      Wall(scene, {12, kFloor - 0.1f, 0}, {24, 0.2f, 24});
      Wall(scene, {12, y, 12.1f}, {24.4f, 3, 0.2f});
      Wall(scene, {12, y, -12.1f}, {24.4f, 3, 0.2f});
      Wall(scene, {-0.1f, y, 0}, {0.2f, 3, 24});
      Wall(scene, {24.1f, y, 0}, {0.2f, 3, 24});
      Wall(scene, {9, y, -4}, {18, 3, 0.2f});
      if (closed) {
        Wall(scene, {12, y, 4}, {24, 3, 0.2f});
      } else {
        Wall(scene, {15, y, 4}, {18, 3, 0.2f});
      }
      SceneObject& goalObject = scene.CreateObject("goal");
      goalObject.SetPosition(kGoal);
      auto& box = goalObject.AddComponent<engine::BoxCollider>();
      box.size = {1.2f, 2, 1.2f};
      box.center = {0, 1, 0};
      box.isStatic = true;
      player = &scene.CreateObject("player");
      player->SetPosition(kStart);
      auto& body = player->AddComponent<engine::CapsuleCollider>();
      body.radius = 0.35f;
      body.height = 1.6f;
    });
  }
  engine::PhysicsWorld& Load() {
    EXPECT_TRUE(runtime.LoadSceneNow("field"));
    return runtime.ActiveScene()->System<engine::PhysicsWorld>();
  }

  static constexpr float kFloor = 40;
  static constexpr Vec3 kStart{3, kFloor + 0.8f, -9};
  static constexpr Vec3 kGoal{21, kFloor, 9};
  engine::Runtime runtime;
  SceneObject* player = nullptr;
  bool closed = false;
};

TEST_F(BotDarkRouteTest, FeelsOutTheSerpentineToTheGoalWithEveryLegClearOfTheWalls) {
  engine::PhysicsWorld& physics = Load();
  BotDarkRoute route;
  ASSERT_TRUE(route.Plan(physics, player, kStart, kGoal, kFloor));
  const auto& corners = route.Corners();
  ASSERT_GE(corners.size(), 4u) << "the partitions make it turn at least twice";
  EXPECT_LT(FlatDistance(corners.back(), kGoal), 0.01f);
  // Far longer than the straight line: the way winds through both gaps.
  EXPECT_GT(route.Length(), 50.0f);
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    const Vec3 way = corners[i] - corners[i - 1];
    engine::RaycastHit hit;
    EXPECT_FALSE(physics.SphereCast(corners[i - 1], BotDarkRoute::kBodyRadius * 0.9f, glm::normalize(way), hit,
                                    glm::length(way), ~0, engine::QueryTriggerInteraction::Ignore) &&
                 hit.object != player)
        << "leg " << i << " runs into " << (hit.object ? hit.object->Name() : "");
  }
  // Steering heads for each corner in turn as the feet reach the one before, and leaves nothing at the goal.
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const auto next = route.Steer(corners[i - 1]);
    ASSERT_TRUE(next) << i;
    EXPECT_LT(glm::distance(*next, corners[i]), 1e-4f) << i;
  }
  EXPECT_FALSE(route.Steer(corners.back()));
}

TEST_F(BotDarkRouteTest, NoWayWhereTheWallsCloseTheGoalOff) {
  closed = true;
  engine::PhysicsWorld& physics = Load();
  BotDarkRoute route;
  EXPECT_FALSE(route.Plan(physics, player, kStart, kGoal, kFloor));
  EXPECT_TRUE(route.Empty());
}

}  // namespace
