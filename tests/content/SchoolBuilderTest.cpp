/*
 * Builds the whole school scene in a runtime and checks the finished result from outside, by
 * casting rays, asking for sight, planning paths and looking objects up by path. The fixture loads
 * the scene and steps it once before a test body runs. What the builder returns is kept beside the
 * scene, so tests can compare those handles with what a path lookup finds. The sight test adds two
 * objects of its own and moves them from case to case.
 */
#include <gtest/gtest.h>

#include "content/school/SchoolBuilder.h"
#include "content/school/SchoolMap.h"
#include "content/school/SchoolParts.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/threats/EnemyScript.h"

namespace {

using engine::Vec3;

// GoogleTest makes a new fixture for each test, so objects created or moved by one test cannot
// reach the next.
class SchoolBuilderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The callback runs while the scene loads and fills objects and props, so neither may be read
    // before LoadSceneNow has succeeded.
    runtime.Scenes().Register("School", [this](engine::Scene& scene) {
      engine::Scene::BuildScope scope(scene);
      objects = content::BuildSchool(scene);
      props = &scene.CreateObject("specialObjects");
      content::BuildBloodFlood(scene, props);
    });
    ASSERT_TRUE(runtime.LoadSceneNow("School"));
    scene = runtime.ActiveScene();
    runtime.Step(1.0f / 60);
  }

  // The pointers below refer to things in the scene that this runtime loaded, so they are of use
  // only while it lives and keeps that scene.
  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  content::SchoolObjects objects;
  engine::SceneObject* props = nullptr;
};

TEST_F(SchoolBuilderTest, TheCollidersStopWhatTheGameCastsUpToTheCeiling) {
  engine::RaycastHit hit;
  // Onto a corridor floor of each storey from above.
  for (float y : {0.0f, 4.0f, 8.0f}) {
    // The cast starts 1.6 above the storey and is 3 long. For y = 4 it runs from 5.6 down to 2.6,
    // so it cannot reach the floor at 0 and pass by hitting the wrong storey.
    ASSERT_TRUE(engine::Physics::Raycast(*scene, {10, y + 1.6f, 0}, {0, -1, 0}, hit, 3)) << "storey at " << y;
    EXPECT_NEAR(hit.point.y, y, 1e-3f);
  }
  // Along the main corridor to its west end, where the exit door closes the way out.
  ASSERT_TRUE(engine::Physics::Raycast(*scene, {10, 1.0f, 0}, {-1, 0, 0}, hit, 40));
  EXPECT_NEAR(hit.point.x, -15.6f + 0.03f, 1e-3f);
  // Straight up from a ground-floor camera, as far as the ceiling.
  ASSERT_TRUE(engine::Physics::Raycast(*scene, {10, 1.6f, 0}, {0, 1, 0}, hit, 20));
  EXPECT_NEAR(hit.point.y, content::kCeilingHeight, 1e-3f);
}

// A pursuer's pivot at its feet, the player's at the middle of its capsule, one straight above the other.
TEST_F(SchoolBuilderTest, NoPursuerSeesThePlayerThroughAFloorOrACeiling) {
  engine::SceneObject& guy = scene->CreateObject("guy");
  engine::SceneObject& player = scene->CreateObject("player");
  auto& capsule = player.AddComponent<engine::CapsuleCollider>();
  capsule.height = 1.6f;
  capsule.radius = 0.35f;
  struct Case {
    const char* where;
    Vec3 feet;
    int storeysUp;
  };
  const Case cases[] = {
      {"main corridor, from the ground floor up", {10, 0, 0}, 1},
      {"main corridor, from the first floor up", {10, 4, 0}, 1},
      {"main corridor, from the top floor down", {10, 8, 0}, -1},
      {"main corridor, two storeys up", {30, 0, 0}, 2},
      {"west end, from the first floor down", {-10, 4, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    guy.SetPosition(c.feet);
    // The 0.8 is half the capsule's height of 1.6, which puts the pivot at its middle when the
    // player stands on the floor. With storeys 4 apart, feet at y = 4 and storeysUp = -1 give 4 -
    // 4 + 0.8 = 0.8. The small x and z offsets keep the two from being exactly in line.
    player.SetPosition(c.feet + Vec3(0.3f, content::kStoreyHeight * static_cast<float>(c.storeysUp) + 0.8f, 0.2f));
    guy.SetEulerAngles({0, 90, 0});
    // Each move is followed by a step before the sight checks, so they are asked of a scene that
    // has run a frame with the new positions.
    runtime.Step(1.0f / 60);
    EXPECT_FALSE(game::EnemyScript::IsInSight(player, guy, 45, 50, false));
    EXPECT_FALSE(game::EnemyScript::SearchPlayer(player, guy, 50, false));
    // The same player beside the guy on his own storey is seen, so the ray itself works here.
    player.SetPosition(c.feet + Vec3(3, 0.8f, 0));
    runtime.Step(1.0f / 60);
    EXPECT_TRUE(game::EnemyScript::IsInSight(player, guy, 45, 50, false));
  }
}

TEST_F(SchoolBuilderTest, PatrolPointsAreChildrenOfNavKeysAndReachableOnTheScenesNavigationMesh) {
  const content::SchoolMap& map = content::SchoolMap::Standard();
  ASSERT_EQ(objects.navKeys, scene->Find("school/nav_keys"));
  ASSERT_EQ(objects.navKeys->Children().size(), map.navKeys.size());
  const auto& world = scene->System<engine::NavMeshWorld>();
  ASSERT_TRUE(world.HasNavMesh());
  std::vector<Vec3> corners;
  for (engine::SceneObject* key : objects.navKeys->Children()) {
    // Expecting rather than asserting lets the loop go on, so one run names every key that cannot
    // be reached from the player's start.
    EXPECT_TRUE(world.CalculatePath(objects.playerStart->Position(), key->Position(), corners)) << key->Name();
  }
}

TEST_F(SchoolBuilderTest, EveryStoreyHasItsSurfacesAndTheStoryObjectsStartAsTheNightExpects) {
  for (const char* path : {"school/floor0/floor", "school/floor0/wall", "school/floor1/stairs", "school/floor2/ceiling",
                           "school/floor0/glass", "school/trapField/floor"}) {
    const engine::SceneObject* piece = scene->Find(path);
    ASSERT_NE(piece, nullptr) << path;
    const auto* renderer = piece->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << path;
    EXPECT_GT(renderer->mesh->TriangleCount(), 0u) << path;
  }
  ASSERT_NE(objects.goal, nullptr);
  EXPECT_FALSE(objects.goal->Enabled()) << "the goal lights up only with five tasks done";
  // The goal is a component on the exit door, so it is the component that starts disabled while
  // the door object stays findable. The flood below differs: there the object itself starts
  // inactive.
  EXPECT_EQ(&objects.goal->Object(), scene->Find("school/exitDoor"));
  engine::SceneObject* flood = props->Find("bloodFlood");
  ASSERT_NE(flood, nullptr);
  EXPECT_FALSE(flood->ActiveSelf());
  EXPECT_EQ(objects.strangeGuySpots.size(), 4u);
  EXPECT_GE(objects.distributionPoints.size(), 6u);
  EXPECT_EQ(scene->Find("school/markers/trapfield"), objects.trapfield);
}

}  // namespace
