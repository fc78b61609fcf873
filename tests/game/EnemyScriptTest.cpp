/*
 * Checks the sight test that threats use: a horizontal cone first, then a ray in three dimensions
 * that must hit the target's own collider. The angle helper is checked alone with plain numbers.
 * The fixture's Build then loads a scene with a looker, a target and optionally a wall, and
 * InSight asks the question with a given angle and distance. Calling Build again replaces the
 * scene and both pointers.
 */
#include "engine/physics/PhysicsWorld.h"
#include "game/threats/EnemyScript.h"
#include "tests/game/ThreatFixture.h"

namespace {

using game::EnemyScript;
using threattest::SceneObject;
using threattest::Vec3;

TEST(EnemyScriptAngleTest, TheHorizontalAngleIsUnsignedAndZeroWithoutAHorizontalPart) {
  const struct {
    float fx, fz, dx, dz;
    // The arguments are the view direction's x and z, then the offset's x and z. Lengths do not
    // matter, left and right give the same angle, and a zero vector on either side gives 0 instead
    // of an undefined angle.
    float degrees;
  } cases[] = {
      {0, 1, 0, 5, 0},    {0, 1, 1, 1, 45}, {0, 1, -1, 1, 45}, {0, 1, 1, 0, 90},
      {0, 1, 0, -2, 180}, {0, 0, 3, 4, 0},  {0, 1, 0, 0, 0},   {0.5f, 0, 2, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EnemyScript::HorizontalAngle(c.fx, c.fz, c.dx, c.dz), c.degrees, 1e-3f)
        << c.fx << "," << c.fz << " to " << c.dx << "," << c.dz;
  }
}

class EnemyScriptTest : public threattest::ThreatFixture {
 protected:
  // A looker at eye height facing +z, and a target with its own collider.
  void Build(Vec3 target, bool colliderOnChild = false, bool occluder = false) {
    Load([=, this](engine::Scene& scene) {
      looker = &scene.CreateObject("looker");
      looker->SetPosition({10, 1.5f, 0});
      seen = &scene.CreateObject("target");
      seen->SetPosition(target);
      SceneObject& holder = colliderOnChild ? scene.CreateObject("part", seen) : *seen;
      holder.AddComponent<engine::BoxCollider>().size = Vec3(0.6f);
      if (occluder) Wall(scene, {10, 1.5f, 5}, {4, 4, 0.2f});
    });
  }
  bool InSight(float angle = 45, float distance = 50) {
    return EnemyScript::IsInSight(*seen, *looker, angle, distance, true);
  }

  SceneObject* looker = nullptr;
  SceneObject* seen = nullptr;
};

TEST_F(EnemyScriptTest, ATargetOnTheConesEdgePassesAndOneJustOutsideDoesNot) {
  // The offset from the looker is (4, 0, 4), exactly 45 degrees. The angle is therefore the limit
  // to either side of the view line, not the full width of the cone, and the limit itself is
  // included.
  Build({14, 1.5f, 4});
  EXPECT_TRUE(InSight(45));
  EXPECT_FALSE(InSight(44.9f));
}

TEST_F(EnemyScriptTest, LookingUpOrDownNeverLeavesTheConeButTheRayStillDecides) {
  Build({10, 9, 0.01f});
  EXPECT_TRUE(InSight()) << "straight above: the angle counts as 0";
  looker->SetEulerAngles({-90, 0, 0});
  EXPECT_TRUE(InSight()) << "a looker facing straight up has no horizontal view line";
  // The target is 7.5 units up but only 0.01 away horizontally, so a distance measured on the
  // floor would wrongly pass with a limit of 5.
  EXPECT_FALSE(InSight(45, 5)) << "the distance is measured along the 3D ray";
}

TEST_F(EnemyScriptTest, DistanceOcclusionAndAColliderOnAChildHideTheTarget) {
  const struct {
    const char* what;
    Vec3 target;
    bool onChild;
    bool occluder;
    float distance;
    bool seen;
  } cases[] = {
      {"in reach", {10, 1.5f, 20}, false, false, 50, true},
      {"beyond the distance", {10, 1.5f, 20}, false, false, 19, false},
      {"behind a wall", {10, 1.5f, 20}, false, true, 50, false},
      {"its collider on a child", {10, 1.5f, 20}, true, false, 50, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.target, c.onChild, c.occluder);
    EXPECT_EQ(InSight(45, c.distance), c.seen);
    // Without the cone the answer is the same, because every target here lies straight ahead and
    // only the ray decides.
    EXPECT_EQ(EnemyScript::SearchPlayer(*seen, *looker, c.distance, false), c.seen);
  }
}

#ifndef NDEBUG
TEST_F(EnemyScriptTest, TheDebugLineIsDrawnOnlyWhenTheTargetIsInsideTheCone) {
  Build({10, 1.5f, -20});
  auto& physics = runtime.ActiveScene()->System<engine::PhysicsWorld>();
  const std::size_t before = physics.DebugLines().size();
  EXPECT_FALSE(InSight());
  EXPECT_EQ(physics.DebugLines().size(), before) << "behind the looker no ray is cast";
  looker->SetEulerAngles({0, 180, 0});
  EXPECT_TRUE(InSight());
  ASSERT_EQ(physics.DebugLines().size(), before + 1);
  const engine::DebugLine& line = physics.DebugLines().back();
  EXPECT_EQ(line.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(line.depthTest);
  // The line has the full length of the ray, 50, although the target is only 20 away.
  EXPECT_NEAR(glm::length(line.to - line.from), 50, 1e-3f);
}
#endif

}  // namespace
