#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/PhysicsFixture.h"

namespace physicstest {
namespace {

using PhysicsQueryTest = PhysicsFixture;

// Boxes two units apart along +z: "near" at z 5, "far" at z 7.
class RowOfBoxes : public PhysicsFixture {
 protected:
  // The base setup must run first, because Box() needs the loaded scene. Each box is 1 deep, so
  // the near one spans z 4.5 to 5.5 and the far one 6.5 to 7.5.
  void SetUp() override {
    PhysicsFixture::SetUp();
    nearBox = &Box("near", Vec3(0, 0, 5), Vec3(1));
    farBox = &Box("far", Vec3(0, 0, 7), Vec3(1));
  }
  BoxCollider* nearBox = nullptr;
  BoxCollider* farBox = nullptr;
};

TEST_F(RowOfBoxes, OnlyTheNearestHitCountsWithPointNormalAndDistance) {
  RaycastHit hit;
  ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 2), hit));  // direction need not be unit length
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_EQ(hit.object, &nearBox->Object());
  // The distance is in world units and not in multiples of the direction: a direction of length 2
  // still gives 4.5, not 2.25.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// The near face stands at z 4.5, so the two limits bracket it by 0.1 on either side.
TEST_F(RowOfBoxes, MaxDistanceStopsShortOfTheBox) {
  RaycastHit hit;
  EXPECT_FALSE(Ray(Vec3(0), Vec3(0, 0, 1), hit, 4.4f));
  EXPECT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit, 4.6f));
}

TEST_F(RowOfBoxes, ARayStartingInsideAColliderDoesNotReportIt) {
  RaycastHit hit;
  // Starts at the centre of the near box. The next surface that counts is the far box's front face
  // at 6.5, which is 1.5 away.
  ASSERT_TRUE(Ray(Vec3(0, 0, 5), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, farBox);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(RowOfBoxes, LayerMasks) {
  // With the nearer box on the ignore-raycast layer and the farther on layer 3, the name that
  // comes back shows which of them the mask let through.
  nearBox->Object().SetLayer(LayerMask::IgnoreRaycastLayer);
  farBox->Object().SetLayer(3);
  struct Case {
    const char* name;
    int mask;
    const char* expected;  // nullptr: no hit
  };
  const std::vector<Case> cases = {
      {"default skips layer 2", LayerMask::DefaultRaycastLayers, "far"},
      {"all layers include layer 2", LayerMask::AllLayers, "near"},
      {"task layer only", LayerMask::Of(3), "far"},
      {"a layer nobody is on", LayerMask::Of(5), nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Ray(Vec3(0), Vec3(0, 0, 1), hit, Physics::kInfinity, c.mask);
    EXPECT_EQ(found, c.expected != nullptr) << c.name;
    // Without a hit there is no object to name, and without an expected name nothing to compare.
    // The check above has already reported any mismatch between the two.
    if (found && c.expected) {
      EXPECT_EQ(hit.object->Name(), c.expected) << c.name;
    }
  }
}

// Ignore and Collide decide for the single call. Only UseGlobal consults the world's flag.
TEST_F(RowOfBoxes, TriggersAreHitUnlessTheCallOrTheWorldSaysOtherwise) {
  nearBox->isTrigger = true;
  struct Case {
    const char* name;
    bool worldHitsTriggers;
    QueryTriggerInteraction interaction;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"global default hits triggers", true, QueryTriggerInteraction::UseGlobal, "near"},
      {"ignore", true, QueryTriggerInteraction::Ignore, "far"},
      {"global switched off", false, QueryTriggerInteraction::UseGlobal, "far"},
      {"collide overrides the global", false, QueryTriggerInteraction::Collide, "near"},
  };
  for (const Case& c : cases) {
    // Set again for every case, because all cases share one world and the flag would otherwise
    // carry over.
    World().queriesHitTriggers = c.worldHitsTriggers;
    RaycastHit hit;
    ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit, Physics::kInfinity, LayerMask::AllLayers, c.interaction)) << c.name;
    // The trigger is the nearer box, so "far" means the ray went through it.
    EXPECT_EQ(hit.object->Name(), c.expected) << c.name;
  }
}

TEST_F(RowOfBoxes, DisabledOrDeactivatedCollidersAreNotHitAndComeBack) {
  RaycastHit hit;
  // No step runs between these changes and the queries, so switching a collider off or on has to
  // take effect for the very next cast.
  nearBox->SetEnabled(false);
  ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, farBox);
  nearBox->SetEnabled(true);
  farBox->Object().SetActive(false);
  // Cast from z 6, the middle of the gap, so that each box can be tested alone by choosing the
  // direction.
  ASSERT_TRUE(Ray(Vec3(0, 0, 6), Vec3(0, 0, -1), hit));
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_FALSE(Ray(Vec3(0, 0, 6), Vec3(0, 0, 1), hit));
}

TEST_F(RowOfBoxes, DestroyedCollidersLeaveTheWorld) {
  scene->Destroy(nearBox->Object());
  // Destruction gets one frame to complete before the query, unlike disabling, which is tested
  // without a step.
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.object->Name(), "far");
}

TEST_F(RowOfBoxes, ObjectsMovedByCodeAreSeenByTheNextQuery) {
  nearBox->Object().SetPosition(Vec3(0, 0, 3));
  RaycastHit hit;
  ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // Moved by its parent, by being given one, and after something else moved in between.
  SceneObject& carrier = Object("carrier", Vec3(0));
  farBox->Object().SetParent(&carrier);
  nearBox->Object().SetPosition(Vec3(0, 5, 0));
  ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  carrier.SetPosition(Vec3(0, 0, -2));
  ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  nearBox->Object().SetPosition(Vec3(0, 6, 0));
  ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit));
  carrier.SetLocalScale(Vec3(1, 1, 0.5f));
  ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 1.25f, 1e-3f);
  farBox->Object().SetParent(&Object("mover", Vec3(0, 0, 20)), false);
  ASSERT_TRUE(Ray(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 26.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, MeshBackFacesAreNotHit) {
  Floor("floor", Vec3(0));
  RaycastHit hit;
  // The x and z values keep the ray off the grid lines and off the diagonals between triangles, so
  // it meets the inside of a single face.
  ASSERT_TRUE(Ray(Vec3(0.3f, 5, 0.2f), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
  // From below, the ray meets the same triangles from behind. This relies on the winding that
  // FloorGrid gives them.
  EXPECT_FALSE(Ray(Vec3(0.3f, -5, 0.2f), Vec3(0, 1, 0), hit));
}

TEST_F(PhysicsQueryTest, ARayMeetsTheCapsuleOfABodyOnTheBodysOwnObject) {
  Rigidbody& player = CapsuleBody("player", Vec3(0, 1, 0));
  // Holds the body at y 1 should the test ever be stepped, since the expected distance depends on
  // it.
  player.useGravity = false;
  RaycastHit hit;
  // At half a metre above its centre the capsule is still 0.5 wide to each side, so its front lies
  // at z -0.5 and the ray from -5 travels 4.5.
  ASSERT_TRUE(Ray(Vec3(0, 1.5f, -5), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.object, &player.Object());
  EXPECT_EQ(hit.collider, player.GetComponent<CapsuleCollider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, ScaledAndTurnedBoxesAreHitWhereTheyAre) {
  BoxCollider& box = Box("box", Vec3(0, 0, 10), Vec3(1));
  // The centre offset is in local space, so scale and rotation act on it too: the depth 0.5 to 1.5
  // is doubled to 1 to 3 and then swung round the pivot.
  box.center = Vec3(0, 0, 1);
  box.Object().SetLocalScale(Vec3(1, 1, 2));    // local z 1..3 from the pivot
  box.Object().SetEulerAngles(Vec3(0, 90, 0));  // local +z now points along world +x
  RaycastHit hit;
  // The ray starts at the pivot, which lies outside the box, and meets the near side 1 along +x.
  ASSERT_TRUE(Ray(Vec3(0, 0, 10), Vec3(1, 0, 0), hit));
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
  // Nothing is left where the box would be unturned.
  EXPECT_FALSE(Ray(Vec3(0, 0, 8), Vec3(0, 0, 1), hit));
}

TEST_F(PhysicsQueryTest, A45DegreeRampGivesA45DegreeNormal) {
  // A floor tile and a box, each tipped 45 degrees about x: the top faces up and back (-z).
  for (const bool mesh : {true, false}) {
    SCOPED_TRACE(mesh ? "mesh ramp" : "box ramp");
    runtime.LoadSceneNow("Physics");
    scene = runtime.ActiveScene();
    // The arms have different collider types, so both are cast to the base to give the conditional
    // one common type. The mesh is 2 cells of 4, which makes it 8 x 8 like the box.
    Collider& ramp = mesh ? static_cast<Collider&>(Floor("ramp", Vec3(0), 2, 4))
                          : static_cast<Collider&>(Box("ramp", Vec3(0, -0.5f, 0), Vec3(8, 1, 8)));
    ramp.Object().SetEulerAngles(Vec3(-45, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(*scene, Vec3(0, 3, 0), 0.5f, Vec3(0, -1, 0), hit, 10, LayerMask::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &ramp);
    EXPECT_NEAR(Angle(hit.normal, Vec3(0, 1, 0)), 45.0f, 0.1f);
    // Turning (0, 1, 0) by -45 degrees about x gives (0, 0.707, -0.707). Checking z tells this
    // ramp from one tipped the other way, which would pass the angle check.
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);
    ASSERT_TRUE(Ray(Vec3(0, 3, 0), Vec3(0, -1, 0), hit));
    // The sphere's angle may be off by 0.1 degrees, a ray's by only 0.01.
    EXPECT_NEAR(Angle(hit.normal, Vec3(0, 1, 0)), 45.0f, 0.01f);
  }
}

TEST_F(PhysicsQueryTest, AMeshWithBadTrianglesSaysSoAndKeepsTheGoodOnes) {
  // Muting does not stop messages from being recorded, which the Contains checks below depend on.
  // The record is cleared so that only this test's messages can match.
  Log::SetMuted(true);
  Log::ClearRecent();
  auto broken = std::make_shared<Mesh>(*FloorGrid(1, 2));
  // The grid of one cell has vertices 0 to 3, so 99 is out of range while the two triangles
  // already in the mesh stay valid.
  broken->indices.insert(broken->indices.end(), {0, 1, 99});  // points past the vertices
  Object("broken", Vec3(0)).AddComponent<MeshCollider>().sharedMesh = broken;
  Object("empty", Vec3(0, 5, 0)).AddComponent<MeshCollider>();
  RaycastHit hit;
  // The ray falls from y 10 past the empty collider at y 5, so reaching the broken mesh also shows
  // that a collider without triangles blocks nothing.
  ASSERT_TRUE(Ray(Vec3(0.5f, 10, 0.5f), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object->Name(), "broken");
  EXPECT_TRUE(Log::Contains("MeshCollider on 'broken': triangles with indices outside the mesh were left out."));
  EXPECT_TRUE(Log::Contains("MeshCollider on 'empty' has no triangles; it collides with nothing."));
  Log::SetMuted(false);
}

// Sphere casts: the player's ground test casts its capsule's radius straight down from the body's centre.
class GroundUnderPlayer : public PhysicsFixture {
 protected:
  // At y 1 the capsule stands on the floor. The tests of this class do not step, so it stays
  // exactly there.
  void SetUp() override {
    PhysicsFixture::SetUp();
    floor = &Floor("floor", Vec3(0));
    player = &CapsuleBody("player", Vec3(0, 1, 0));
    capsule = player->GetComponent<CapsuleCollider>();
  }
  // The sphere starts at the centre of the player's own capsule, which the cast therefore has to
  // pass over. Triggers are ignored so that only solid surfaces count as ground.
  bool GroundCast(RaycastHit& hit, float reach) {
    return Physics::SphereCast(*scene, player->Object().Position(), capsule->radius, Vec3(0, -1, 0), hit, reach,
                               LayerMask::AllLayers, QueryTriggerInteraction::Ignore);
  }
  MeshCollider* floor = nullptr;
  Rigidbody* player = nullptr;
  CapsuleCollider* capsule = nullptr;
};

TEST_F(GroundUnderPlayer, TheCastSkipsTheCastersOwnCapsuleAndFindsTheFloor) {
  RaycastHit hit;
  // The reach is the distance from the body's centre to the centre of the capsule's lower cap,
  // plus 1 cm of slack, so only ground right under the feet is found.
  ASSERT_TRUE(GroundCast(hit, capsule->height / 2 - capsule->radius + 0.01f));
  EXPECT_EQ(hit.collider, floor);
  // The sphere's centre starts at y 1 and stops at 0.5, one radius above the floor.
  EXPECT_NEAR(hit.distance, 0.5f, 1e-2f);
  EXPECT_NEAR(hit.normal.x, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-2f);
}

TEST_F(GroundUnderPlayer, TriggersAndWallsTheSphereLeansOnAreLeftOut) {
  // A trigger volume just below, and a wall the capsule touches at the side.
  auto& water = Box("water", Vec3(0, 0.3f, 0), Vec3(4, 0.2f, 4));
  // The water's top is at y 0.4 and the sphere's lowest point at 0.5, so a cast that counted
  // triggers would stop after 0.1.
  water.isTrigger = true;
  Box("wall", Vec3(1.0f, 1, 0), Vec3(1, 4, 4));  // its face at x 0.5 touches the capsule
  RaycastHit hit;
  ASSERT_TRUE(GroundCast(hit, 0.51f));
  EXPECT_EQ(hit.collider, floor);
}

// A player pushing into a wall rests on its plane or sinks into it a little. Its ground cast slides down along the
// wall and must not catch anything flush with the wall (the top of its lower part, a window sill), which the player
// would then climb; a real ledge under the sphere still counts.
TEST(PhysicsGroundCastTest, NothingFlushWithAWallTheSphereLeansOnIsGroundButALedgeIs) {
  enum Wall { StackedBoxes, MeshStrips, WindowSill, Ledge };
  struct Case {
    const char* name;
    Wall wall;
    float wallX;  // where the wall's face stands; the sphere reaches x = 0.5
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"stacked boxes, sunk 3 cm in", StackedBoxes, 0.47f, "floor"},
      {"stacked boxes, sunk 1 cm in", StackedBoxes, 0.49f, "floor"},
      {"stacked boxes, just touching", StackedBoxes, 0.5f, "floor"},
      {"mesh strips, sunk 3 cm in", MeshStrips, 0.47f, "floor"},
      {"mesh strips, just touching", MeshStrips, 0.5f, "floor"},
      {"window sill, sunk 3 cm in", WindowSill, 0.47f, "floor"},
      {"window sill, sunk 1 cm in", WindowSill, 0.49f, "floor"},
      {"window sill, just touching", WindowSill, 0.5f, "floor"},
      {"a box ledge under the sphere's edge", Ledge, 0.2f, "ledge"},
  };
  for (const Case& c : cases) {
    // Each case builds its own runtime, so no wall remains from the case before.
    Runtime runtime;
    // The builder runs inside LoadSceneNow below, within the same pass of the loop, so capturing
    // the case by reference is sound.
    runtime.Scenes().Register("Wall", [&c](Scene& scene) {
      auto& floor = scene.CreateObject("floor").AddComponent<MeshCollider>();
      floor.sharedMesh = FloorGrid(8, 1);
      const auto box = [&scene](const char* name, const Vec3& position, const Vec3& size) {
        SceneObject& object = scene.CreateObject(name);
        object.SetPosition(position);
        object.AddComponent<BoxCollider>().size = size;
      };
      // A quad from (x, y0) to (x + dx, y1) across z -2..2, facing `normal`.
      const auto quad = [&scene](const char* name, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& normal) {
        auto mesh = std::make_shared<Mesh>();
        // Turns the winding to face the wanted side, because mesh back faces are not hit. For the
        // quad "below" the cross product points along +x while the wanted normal is -x, so b and d
        // change places and both triangles flip.
        if (glm::dot(glm::cross(b - a, c - a), normal) < 0) std::swap(b, d);
        mesh->positions = {a, b, c, d};
        mesh->indices = {0, 1, 2, 0, 2, 3};
        scene.CreateObject(name).AddComponent<MeshCollider>().sharedMesh = mesh;
      };
      // The sphere's centre is at (0, 1, 0) with radius 0.5.
      const float x = c.wallX;
      switch (c.wall) {
        case StackedBoxes:
          // The lower box ends at y 0.5, where the upper begins, with both faces at x. Sunk in to
          // 0.47, the sphere's surface there is 0.17 below its centre, so the lower box's top edge
          // would stop it after 0.33, ahead of the floor at 0.5.
          box("lower", Vec3(x + 0.5f, 0.25f, 0), Vec3(1, 0.5f, 4));
          box("upper", Vec3(x + 0.5f, 1.75f, 0), Vec3(1, 2.5f, 4));
          break;
        case MeshStrips:
          // The same seam at y 0.5, but made of two thin sheets without a top face, so only their
          // shared edge could catch the sphere.
          quad("lower", {x, 0, -2}, {x, 0.5f, -2}, {x, 0.5f, 2}, {x, 0, 2}, Vec3(-1, 0, 0));
          quad("upper", {x, 0.5f, -2}, {x, 3, -2}, {x, 3, 2}, {x, 0.5f, 2}, Vec3(-1, 0, 0));
          break;
        case WindowSill:
          // The wall below a window, and the sill running back into the wall's thickness.
          quad("below", {x, 0, -2}, {x, 0.9f, -2}, {x, 0.9f, 2}, {x, 0, 2}, Vec3(-1, 0, 0));
          // The sill's edge lies 0.1 below the sphere's centre, where the sphere is 0.4899 wide to
          // the side. At 0.47 the edge is already inside it when the cast begins, and at 0.49 it
          // would be met after about half a millimetre.
          quad("sill", {x, 0.9f, -2}, {x + 0.2f, 0.9f, -2}, {x + 0.2f, 0.9f, 2}, {x, 0.9f, 2}, Vec3(0, 1, 0));
          break;
        case Ledge:
          // A low ledge whose edge reaches 0.3 under the sphere, met 0.24 down.
          box("ledge", Vec3(x + 0.5f, 0.15f, 0), Vec3(1, 0.3f, 4));
          break;
      }
    });
    runtime.LoadSceneNow("Wall");
    RaycastHit hit;
    // The floor is met after 0.5, so a reach of 0.51 finds it only if nothing along the wall stops
    // the cast sooner.
    ASSERT_TRUE(Physics::SphereCast(*runtime.ActiveScene(), Vec3(0, 1, 0), 0.5f, Vec3(0, -1, 0), hit, 0.51f,
                                    LayerMask::AllLayers, QueryTriggerInteraction::Ignore))
        << c.name;
    EXPECT_EQ(hit.object->Name(), c.expected) << c.name;
    // The ledge is met at its edge rather than on a flat face, so its normal need not point
    // straight up. The floor's must, since a tilted one would mean the wall had influenced the
    // result.
    if (c.wall != Ledge) {
      EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << c.name;
    }
  }
}

// The school's floors, steps and storeys are one mesh of many small triangles, most of them near a ground cast
// but out of its reach, behind it or beyond what it meets first.
TEST_F(PhysicsQueryTest, ASphereCastThroughAMeshOfSmallTrianglesMeetsTheNearestSurface) {
  auto school = std::make_shared<Mesh>();
  // A floor at y 0, the storey below at y -1, and a step 0.3 high from x 0.5 on, its riser facing -x.
  school->Append(*FloorGrid(20, 0.2f));
  school->Append(*FloorGrid(20, 0.2f), glm::translate(Mat4(1), Vec3(0, -1, 0)));
  school->Append(*FloorGrid(10, 0.2f), glm::translate(Mat4(1), Vec3(1.5f, 0.3f, 0)));
  const Mat4 riser = glm::translate(Mat4(1), Vec3(0.5f, 0.15f, 0)) *
                     glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(0, 0, 1)) * glm::scale(Mat4(1), Vec3(0.15f, 1, 1));
  school->Append(*FloorGrid(10, 0.2f), riser);
  auto& mesh = Object("school", Vec3(0)).AddComponent<MeshCollider>();
  mesh.sharedMesh = school;
  mesh.isStatic = true;
  struct Case {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    float expected;  // negative: no hit
  };
  const float diagonal = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {"down onto the floor", {-1, 1, 0.1f}, {0, -1, 0}, 2, 0.5f},
      {"down onto the step", {1.5f, 1.5f, 0.1f}, {0, -1, 0}, 2, 0.7f},
      // 0.3 short of the step's edge, the sphere rests on the edge 0.4 above it.
      {"down onto the step's edge", {0.2f, 1.5f, 0.1f}, {0, -1, 0}, 2, 0.8f},
      {"down, short of the step", {1.5f, 1.5f, 0.1f}, {0, -1, 0}, 0.69f, -1},
      {"slanting down onto the floor", {-1.5f, 1.5f, 0.1f}, {diagonal, -diagonal, 0}, 3, std::sqrt(2.0f)},
      // Sunk 3 cm into the floor it slides along, the sphere meets the riser's top edge.
      {"along the floor into the riser", {-1, 0.47f, 0.1f}, {1, 0, 0}, 3, 1.5f - std::sqrt(0.25f - 0.17f * 0.17f)},
      {"up through back faces", {-1, -2, 0.1f}, {0, 1, 0}, 5, -1},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::SphereCast(*scene, c.origin, 0.5f, c.direction, hit, c.maxDistance,
                                           LayerMask::AllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(found, c.expected >= 0) << c.name;
    if (found) {
      EXPECT_NEAR(hit.distance, c.expected, 2e-3f) << c.name;
    }
  }
}

TEST_F(PhysicsQueryTest, ACastHeadingIntoAWallItAlmostTouchesStillHitsIt) {
  Box("wall", Vec3(1.002f, 1, 0), Vec3(1, 4, 4));  // face at x 0.502
  RaycastHit hit;
  // The gap is only 2 mm, close to the contacts that a downward cast leaves out. Here the sphere
  // moves straight at the face, so the wall must count: what matters is the direction of travel
  // and not nearness alone.
  ASSERT_TRUE(Physics::SphereCast(*scene, Vec3(0, 1, 0), 0.5f, Vec3(1, 0, 0), hit, 1));
  EXPECT_EQ(hit.object->Name(), "wall");
  EXPECT_NEAR(hit.distance, 0.002f, 1e-3f);
}

}  // namespace
}  // namespace physicstest
