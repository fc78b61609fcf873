#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/TriangleMeshShape.h"
#include "tests/engine/PhysicsFixture.h"

namespace physicstest {
namespace {

using PhysicsBodyTest = PhysicsFixture;

constexpr float kDt = Time::kFixedDeltaTime;

TEST_F(PhysicsBodyTest, DragDividesTheVelocityEveryStep) {
  Rigidbody& body = CapsuleBody("body", Vec3(0, 10, 0));
  body.useGravity = false;
  body.drag = 5;
  body.SetVelocity(Vec3(10, 0, -4));
  Vec3 expected(10, 0, -4);
  for (int step = 0; step < 5; ++step) {
    Steps(1);
    expected /= 1 + 5 * kDt;
    EXPECT_NEAR(body.Velocity().x, expected.x, 1e-4f) << "step " << step;
    EXPECT_NEAR(body.Velocity().z, expected.z, 1e-4f) << "step " << step;
  }
  // Drag 0 keeps the speed.
  body.drag = 0;
  const Vec3 before = body.Velocity();
  Steps(3);
  EXPECT_NEAR(glm::length(body.Velocity() - before), 0.0f, 1e-5f);
}

TEST_F(PhysicsBodyTest, ForceModesChangeTheVelocityByTheirRules) {
  struct Case {
    ForceMode mode;
    Vec3 change;  // after one step, for (2, 0, 0) on a 4 kg body
  };
  const std::vector<Case> cases = {
      {ForceMode::Impulse, Vec3(0.5f, 0, 0)},
      {ForceMode::VelocityChange, Vec3(2, 0, 0)},
      {ForceMode::Force, Vec3(0.5f * kDt, 0, 0)},
      {ForceMode::Acceleration, Vec3(2 * kDt, 0, 0)},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Rigidbody& body = CapsuleBody("body" + std::to_string(i), Vec3(i * 10.0f, 10, 0), 4);
    body.useGravity = false;
    Steps(1);
    body.AddForce(Vec3(2, 0, 0), cases[i].mode);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, cases[i].change.x, 1e-5f) << "mode " << i;
    // A force lasts one step only.
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, cases[i].change.x, 1e-5f) << "mode " << i;
  }
}

TEST_F(PhysicsBodyTest, GravityPullsUntilSwitchedOff) {
  Rigidbody& body = CapsuleBody("body", Vec3(0, 100, 0));
  Steps(10);
  EXPECT_NEAR(body.Velocity().y, -9.81f * 10 * kDt, 1e-3f);
  EXPECT_LT(body.Object().Position().y, 100.0f);
  body.useGravity = false;
  const float speed = body.Velocity().y;
  Steps(10);
  EXPECT_NEAR(body.Velocity().y, speed, 1e-5f);
}

TEST_F(PhysicsBodyTest, ASleepingBodyStaysPutUntilWoken) {
  Rigidbody& body = CapsuleBody("body", Vec3(0, 10, 0));
  body.SetVelocity(Vec3(3, 0, 0));
  Steps(2);
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(body.Velocity(), Vec3(0));
  const Vec3 where = body.Object().Position();
  Steps(25);  // in mid-air, even gravity waits
  EXPECT_EQ(body.Object().Position(), where);
  EXPECT_TRUE(body.IsSleeping());

  body.AddForce(Vec3(0, 0, 20), ForceMode::Impulse);
  EXPECT_FALSE(body.IsSleeping());
  Steps(1);
  EXPECT_GT(body.Object().Position().z, where.z);
  EXPECT_LT(body.Object().Position().y, where.y);

  body.Sleep();
  body.SetVelocity(Vec3(1, 0, 0));
  EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsBodyTest, TeleportBySetPositionKeepsTheVelocityAndWakesTheBody) {
  Floor("floor", Vec3(0), 8);
  Rigidbody& body = CapsuleBody("body", Vec3(0, 1, 0));
  Steps(5);
  body.Sleep();
  body.Object().SetPosition(Vec3(1000, 1000, 1000));
  Steps(1);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_NEAR(body.Object().Position().x, 1000.0f, 1e-3f);
  EXPECT_LT(body.Object().Position().y, 1000.0f);  // falls from there
  body.SetVelocity(Vec3(2, 0, 0));
  body.Object().SetPosition(Vec3(0, 1.01f, 0));
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, 2.0f, 0.1f);
  EXPECT_NEAR(body.Object().Position().x, 2 * kDt, 0.01f);
}

// Slabs 2 m long side by side along x; every other one is cut in two along z, so no seam shares both its ends.
MeshRef SlabsMeetingAtTJunctions() {
  auto mesh = std::make_shared<Mesh>();
  const auto quad = [&mesh](float x0, float x1, float z0, float z1) {
    const auto base = static_cast<std::uint32_t>(mesh->positions.size());
    mesh->positions.insert(mesh->positions.end(), {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  for (int slab = 0; slab < 12; ++slab) {
    const float x0 = slab * 2.0f - 4;
    if (slab % 2 == 0) {
      quad(x0, x0 + 2, -3, 3);
    } else {
      quad(x0, x0 + 2, -3, 0.4f);
      quad(x0, x0 + 2, 0.4f, 3);
    }
  }
  return mesh;
}

// The player's use: a capsule of mass 10 standing on a floor.
class StandingCapsule : public PhysicsFixture {
 protected:
  enum FloorKind { MeshGrid, BoxTiles, Slabs, SharedSlabs };
  void Build(FloorKind kind) {
    switch (kind) {
      case MeshGrid:
        Floor("floor", Vec3(8, 0, 0), 24, 1);
        break;
      case BoxTiles:
        // A floor of 1 m tiles: seams every metre.
        for (int x = -3; x <= 20; ++x) {
          for (int z = -3; z <= 3; ++z) Box("tile", Vec3(x, -0.5f, z), Vec3(1)).isStatic = true;
        }
        break;
      case Slabs:
        Object("floor", Vec3(0)).AddComponent<MeshCollider>().sharedMesh = SlabsMeetingAtTJunctions();
        break;
      case SharedSlabs: {
        // One mesh for the whole program, as the school's: its shape and edge table come from the first load.
        static const MeshRef slabs = SlabsMeetingAtTJunctions();
        auto& floor = Object("floor", Vec3(0)).AddComponent<MeshCollider>();
        floor.sharedMesh = slabs;
        floor.isStatic = true;
        floor.shareShapeAcrossLoads = true;
        break;
      }
    }
    player = &CapsuleBody("player", Vec3(0, 1.02f, 0));
  }
  Rigidbody* player = nullptr;
};

TEST_F(StandingCapsule, RestsOnAMeshFloorAndTheGroundCastSeesIt) {
  Build(MeshGrid);
  Steps(100);
  EXPECT_NEAR(player->Object().Position().y, 1.0f, 0.02f);
  EXPECT_NEAR(player->Velocity().y, 0.0f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(*scene, player->Object().Position(), 0.5f, Vec3(0, -1, 0), hit, 0.51f + 0.02f,
                                  LayerMask::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.object->Name(), "floor");
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

// Pushed like the player (an impulse while slower than 8, drag 5) across the seams, it glides level.
TEST_F(StandingCapsule, PushedAcrossSeamsItNeitherBouncesNorSnags) {
  for (const auto& [kind, name] : {std::pair{MeshGrid, "mesh grid"}, std::pair{BoxTiles, "box tiles"},
                                   std::pair{Slabs, "slabs meeting at T-junctions"},
                                   std::pair{SharedSlabs, "the same slabs, their shape shared across loads"},
                                   std::pair{SharedSlabs, "the shared slabs again, in a later scene"}}) {
    SCOPED_TRACE(name);
    runtime.LoadSceneNow("Physics");
    scene = runtime.ActiveScene();
    Build(kind);
    Steps(20);
    const Vec3 direction = glm::normalize(Vec3(1, 0, 0.15f));
    float lowest = 10;
    float highest = -10;
    float slowest = 100;
    for (int step = 0; step < 100; ++step) {
      player->drag = 5;
      if (glm::dot(player->Velocity(), player->Velocity()) < 64) player->AddForce(direction * 8.0f, ForceMode::Impulse);
      Steps(1);
      const float y = player->Object().Position().y;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
      if (step > 20) slowest = std::min(slowest, glm::length(Vec3(player->Velocity().x, 0, player->Velocity().z)));
    }
    EXPECT_LT(highest - lowest, 0.01f);
    EXPECT_GT(slowest, 6.0f);  // about 7.4 once up to speed, against friction and drag
    EXPECT_GT(player->Object().Position().x, 8.0f);
  }
}

// The school's way: a mesh whose shape is built once, then used by every later load and by two worlds at once.
// Each world holds it while it stands in it, none writes to it, and it outlives every world that used it.
TEST(SharedMeshShapeTest, LaterLoadsAndOtherWorldsUseTheOneShape) {
  const MeshRef slabs = SlabsMeetingAtTJunctions();
  const auto load = [&](Runtime& runtime, const Vec3& scale) -> Scene& {
    runtime.LoadSceneNow("Physics");
    Scene& scene = *runtime.ActiveScene();
    SceneObject& object = scene.CreateObject("floor");
    object.SetLocalScale(scale);
    auto& floor = object.AddComponent<MeshCollider>();
    floor.sharedMesh = slabs;
    floor.isStatic = true;
    floor.shareShapeAcrossLoads = true;
    return scene;
  };
  const auto floorUnder = [](Scene& scene, float x) {
    RaycastHit hit;
    if (!Physics::Raycast(scene, Vec3(x, 5, 1), Vec3(0, -1, 0), hit, 10, LayerMask::AllLayers,
                          QueryTriggerInteraction::Ignore)) {
      return false;
    }
    return hit.object->Name() == "floor";
  };
  auto first = std::make_unique<Runtime>();
  first->Scenes().Register("Physics", [](Scene&) {});
  ASSERT_TRUE(floorUnder(load(*first, Vec3(1)), 1));
  const std::shared_ptr<const TriangleMeshShape> shape = TriangleMeshShape::Shared(slabs, Vec3(1));
  ASSERT_TRUE(shape && shape->BulletShape());
  // Held by the cache and this test, and twice by each collider that stands in a world (its triangles and
  // its Bullet shape).
  const long unused = 2;
  EXPECT_EQ(shape.use_count(), unused + 2);

  // A later load discards the first world; the next one stands on the same shape.
  ASSERT_TRUE(floorUnder(load(*first, Vec3(1)), 1));
  EXPECT_EQ(shape.use_count(), unused + 2);
  Runtime second;
  second.Scenes().Register("Physics", [](Scene&) {});
  Scene& other = load(second, Vec3(1));
  ASSERT_TRUE(floorUnder(other, 1));
  EXPECT_EQ(shape.use_count(), unused + 4);
  first.reset();
  EXPECT_TRUE(floorUnder(other, 1));
  EXPECT_TRUE(floorUnder(other, 19));
  EXPECT_EQ(shape.use_count(), unused + 2);
  // The shape names no collider: a standalone object is named by its Bullet object.
  EXPECT_EQ(shape->BulletShape()->getUserPointer(), nullptr);

  // An object at another scale gets a shape of that scale: twice as long, the floor reaches twice as far.
  Scene& scaled = load(second, Vec3(2, 1, 1));
  EXPECT_TRUE(floorUnder(scaled, 38));
  EXPECT_EQ(shape.use_count(), unused);
  EXPECT_NE(TriangleMeshShape::Shared(slabs, Vec3(2, 1, 1)), shape);
  EXPECT_EQ(TriangleMeshShape::Shared(slabs, Vec3(1)), shape);
}

// Running at a wall at up to 8 m/s the capsule moves 16 cm a step; it must stop at the wall, not a step late inside it.
// The world's contact pools are kept small; a crowd in contact beyond them still stands on the floor.
TEST_F(PhysicsBodyTest, MoreBodiesInContactThanThePoolsHoldStillRestOnTheFloor) {
  Floor("floor", Vec3(0), 30, 1.5f);
  std::vector<Rigidbody*> crowd;
  for (int z = 0; z < 20; ++z) {
    for (int x = 0; x < 20; ++x) {
      const std::string name = "body" + std::to_string(crowd.size());
      crowd.push_back(&CapsuleBody(name, Vec3((x - 10) * 2.0f + 1, 1.1f, (z - 10) * 2.0f + 1)));
    }
  }
  Steps(60);
  for (const Rigidbody* body : crowd) {
    ASSERT_NEAR(body->Object().Position().y, 1.0f, 0.03f) << body->Object().Name();
  }
}

TEST_F(PhysicsBodyTest, AFastCapsuleStopsAtAWallInsteadOfSinkingIn) {
  for (const bool meshWall : {false, true}) {
    SCOPED_TRACE(meshWall ? "mesh wall" : "box wall");
    runtime.LoadSceneNow("Physics");
    scene = runtime.ActiveScene();
    Floor("floor", Vec3(0), 16);
    if (meshWall) {
      auto wall = std::make_shared<Mesh>();
      wall->positions = {{-5, 0, 2}, {-5, 3, 2}, {5, 3, 2}, {5, 0, 2}};
      wall->indices = {0, 2, 1, 0, 3, 2};  // facing -z, towards the capsule
      Object("wall", Vec3(0)).AddComponent<MeshCollider>().sharedMesh = wall;
    } else {
      Box("wall", Vec3(0, 1.5f, 2.5f), Vec3(10, 3, 1));  // face at z 2
    }
    Rigidbody& player = CapsuleBody("player", Vec3(0, 1, -6));
    float deepest = 0;
    for (int step = 0; step < 150; ++step) {
      player.drag = 5;
      if (glm::dot(player.Velocity(), player.Velocity()) < 64) player.AddForce(Vec3(0, 0, 8), ForceMode::Impulse);
      Steps(1);
      deepest = std::max(deepest, player.Object().Position().z + 0.5f - 2);
    }
    EXPECT_LT(deepest, 0.02f);
    EXPECT_NEAR(player.Object().Position().z, 1.5f, 0.01f);
  }
}

TEST_F(PhysicsBodyTest, KinematicBodiesMoveOnlyByCodeAndPushDynamicOnes) {
  Floor("floor", Vec3(0), 16);
  Rigidbody& pusher = CapsuleBody("pusher", Vec3(-2, 1, 0));
  pusher.isKinematic = true;
  Rigidbody& pushed = CapsuleBody("pushed", Vec3(0, 1, 0));
  Steps(5);
  EXPECT_EQ(pusher.Object().Position(), Vec3(-2, 1, 0));  // no gravity, no drift
  for (int step = 0; step < 40; ++step) {
    pusher.MovePosition(pusher.Object().Position() + Vec3(0.05f, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(pusher.Object().Position().x, 0.0f, 1e-4f);
  EXPECT_GT(pushed.Object().Position().x, 0.5f);
}

TEST_F(PhysicsBodyTest, CollidersBelowABodyMoveWithItAndStayWhenItGoes) {
  SceneObject& crate = Object("crate", Vec3(0, 10, 0));
  Rigidbody& body = crate.AddComponent<Rigidbody>();
  SceneObject& lid = scene->CreateObject("lid", &crate);
  lid.SetLocalPosition(Vec3(0, 1, 0));
  lid.AddComponent<BoxCollider>();
  Steps(10);
  const float top = crate.Position().y + 1.5f;
  RaycastHit hit;
  ASSERT_TRUE(Ray(Vec3(0, 20, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object, &lid);
  EXPECT_NEAR(hit.point.y, top, 1e-3f);
  EXPECT_LT(top, 11.5f);

  body.SetEnabled(false);
  Steps(10);
  ASSERT_TRUE(Ray(Vec3(0, 20, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object, &lid);
  EXPECT_NEAR(hit.point.y, top, 1e-3f);
}

TEST_F(PhysicsBodyTest, SameInputsGiveTheSameResults) {
  const auto run = [this]() {
    runtime.LoadSceneNow("Physics");
    scene = runtime.ActiveScene();
    Floor("floor", Vec3(0), 16);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
      Rigidbody& body = CapsuleBody("b", Vec3(i * 0.3f, 1.5f + i * 1.1f, i * 0.2f));
      body.freezeRotation = i % 2 == 0;
      bodies.push_back(&body);
    }
    Steps(80);
    std::vector<Vec3> poses;
    for (Rigidbody* body : bodies) poses.push_back(body->Object().Position());
    return poses;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace physicstest
