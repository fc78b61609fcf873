/*
 * Gives physics tests an empty scene, short helpers that fill it with boxes, floors and capsule
 * bodies, and a clock that advances by whole fixed steps. The helpers all work on the scene
 * pointer set during setup, so a test that loads a scene again must reassign the pointer before
 * calling them. They return references to the new components, which lets a test adjust them before
 * the first step or query.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"

namespace physicstest {

using namespace engine;

// A flat square grid of cells x cells quads at height y, facing up, centred on the origin.
inline MeshRef FloorGrid(int cells, float cellSize, float y = 0) {
  auto mesh = std::make_shared<Mesh>();
  const float half = cells * cellSize * 0.5f;
  // One more vertex than cells in each direction: 8 cells need 9 x 9 = 81 vertices.
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) mesh->positions.push_back(Vec3(x * cellSize - half, y, z * cellSize - half));
  }
  // Matches the order of the loop above, a full row of x for each z. With 2 cells, at(1, 2) is 2 *
  // 3 + 1 = 7.
  const auto at = [cells](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      // Clockwise seen from above.
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      // The other half of the quad, sharing the diagonal and wound the same way. A reversed
      // triangle would face down and let rays from above through.
      mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  }
  return mesh;
}

// A scene stepped one fixed step per frame.
class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene is registered with a builder that adds nothing, and this must come before it can
    // be loaded by name.
    runtime.Scenes().Register("Physics", [](Scene&) {});
    runtime.LoadSceneNow("Physics");
    scene = runtime.ActiveScene();
  }

  PhysicsWorld& World() { return scene->System<PhysicsWorld>(); }

  // Each frame lasts exactly one fixed step, so a count converts directly to simulated time: 50
  // steps are one second.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(Time::kFixedDeltaTime);
  }

  SceneObject& Object(const std::string& name, const Vec3& position, int layer = 0) {
    SceneObject& object = scene->CreateObject(name);
    object.SetPosition(position);
    object.SetLayer(layer);
    return object;
  }

  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
    auto& box = Object(name, position, layer).AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }

  // With the defaults the floor spans -4 to 4 in x and z around its position. It is one-sided and
  // faces up.
  MeshCollider& Floor(const std::string& name, const Vec3& position, int cells = 8, float cellSize = 1) {
    auto& floor = Object(name, position).AddComponent<MeshCollider>();
    floor.sharedMesh = FloorGrid(cells, cellSize);
    floor.isStatic = true;
    return floor;
  }

  // An upright capsule body like the player's: rotation locked.
  Rigidbody& CapsuleBody(const std::string& name, const Vec3& position, float mass = 10) {
    SceneObject& object = Object(name, position);
    auto& body = object.AddComponent<Rigidbody>();
    body.mass = mass;
    body.freezeRotation = true;
    // Gravity is left on, so a test that wants the body to float has to clear useGravity itself.
    object.AddComponent<CapsuleCollider>();
    return body;
  }

  // The default mask leaves out the ignore-raycast layer, and the default trigger setting follows
  // the world's queriesHitTriggers flag.
  bool Ray(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = Physics::kInfinity,
           int layerMask = LayerMask::DefaultRaycastLayers,
           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Physics::Raycast(*scene, origin, direction, hit, maxDistance, layerMask, triggers);
  }

  Runtime runtime;
  // Refers to the runtime's active scene and is null until SetUp has run.
  Scene* scene = nullptr;
};

}  // namespace physicstest
