// One headless frame of a scene shaped like the school's physics load: 500 static boxes, a static mesh floor,
// one capsule player pushed by impulses with a ground cast every step, and a few raycasts a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace engine;

engine::MeshRef Floor(int cells, float cellSize) {
  auto mesh = std::make_shared<Mesh>();
  const float half = cells * cellSize * 0.5f;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) mesh->positions.push_back(Vec3(x * cellSize - half, 0, z * cellSize - half));
  }
  const auto at = [cells](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  }
  return mesh;
}

// Walks a wide circle the way the player controller drives its body.
struct Walker : Component {
  void FixedUpdate() override {
    auto* body = GetComponent<Rigidbody>();
    RaycastHit ground;
    const bool grounded = Physics::SphereCast(GetScene(), Object().Position(), 0.5f, Vec3(0, -1, 0), ground, 0.51f,
                                              LayerMask::AllLayers, QueryTriggerInteraction::Ignore);
    body->drag = grounded ? 5.0f : 0.0f;
    const float angle = Time::time() * 0.4f;
    const Vec3 desired =
        ProjectOnPlane(Vec3(std::cos(angle), 0, std::sin(angle)), grounded ? ground.normal : Vec3(0, 1, 0));
    if (grounded && glm::dot(body->Velocity(), body->Velocity()) < 64) {
      body->AddForce(SafeNormalize(desired) * 8.0f, ForceMode::Impulse);
    }
  }
  void Update() override {
    // The reach test, and two sight lines.
    RaycastHit hit;
    Physics::Raycast(GetScene(), Object().Position() + Vec3(0, 0.6f, 0), Object().Forward(), hit, 2, LayerMask::Of(3));
    Physics::Raycast(GetScene(), Vec3(30, 1.5f, 0), Object().Position() - Vec3(30, 1.5f, 0), hit, 50);
    Physics::Raycast(GetScene(), Vec3(-30, 1.5f, 5), Object().Position() - Vec3(-30, 1.5f, 5), hit, 50);
  }
};

void BuildScene(Scene& scene) {
  auto& floor = scene.CreateObject("floor").AddComponent<MeshCollider>();
  floor.sharedMesh = Floor(60, 2);  // 120 m square, 7200 triangles
  floor.isStatic = true;
  int placed = 0;
  for (int x = -16; x <= 16 && placed < 500; ++x) {
    for (int z = -16; z <= 16 && placed < 500; ++z) {
      const Vec3 position(x * 3.5f, 1.5f, z * 3.5f);
      if (glm::length(Vec3(position.x, 0, position.z)) < 24) continue;  // leave the walking circle free
      SceneObject& wall = scene.CreateObject("wall");
      wall.SetPosition(position);
      auto& box = wall.AddComponent<BoxCollider>();
      box.size = Vec3(1, 3, 3);
      box.isStatic = true;
      ++placed;
    }
  }
  SceneObject& player = scene.CreateObject("player");
  player.SetPosition(Vec3(0, 1, -15));
  auto& body = player.AddComponent<Rigidbody>();
  body.mass = 10;
  body.freezeRotation = true;
  player.AddComponent<CapsuleCollider>();
  player.AddComponent<Walker>();
}

void BM_PhysicsFrame(benchmark::State& state) {
  Runtime runtime;
  runtime.Scenes().Register("Bench", BuildScene);
  runtime.LoadSceneNow("Bench");
  runtime.RunFor(2.0f);  // settle and get walking
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  const Vec3 where = runtime.ActiveScene()->Find("player")->Position();
  state.counters["player_y"] = where.y;
}
BENCHMARK(BM_PhysicsFrame);

}  // namespace
