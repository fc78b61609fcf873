// One headless frame of a busy scene: 500 objects with a small behaviour each, a static floor and walls,
// three navigation agents chasing a rigid-body player that walks a circle by impulses.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace engine;

// The corners are wound so that both triangles face up, toward +y. A half of 40 gives an 80 by 80
// square round the origin.
Mesh FloorMesh(float half) {
  Mesh mesh;
  mesh.positions = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

// A little work every frame, like a prop that flickers or a trigger that checks a distance.
struct Idler : Component {
  // Advances by a fixed amount per frame, whatever the frame's length: 0.016 times 10 turns the
  // object by 0.16 degrees each time.
  float phase = 0;
  void Update() override {
    phase += 0.016f;
    Object().SetLocalEulerAngles({0, std::fmod(phase * 10.0f, 360.0f), 0});
  }
};

// The push direction turns by 0.01 radians per physics step, so a full circle takes about 628
// steps. An impulse of 2 on a mass of 10 adds 0.2 to the speed. At a speed of 4 or more the push
// is left out and drag slows the body. It needs a Rigidbody on the same object.
struct Walker : Component {
  float angle = 0;
  void FixedUpdate() override {
    angle += 0.01f;
    auto* body = GetComponent<Rigidbody>();
    const Vec3 push{std::cos(angle), 0, std::sin(angle)};
    if (glm::length(body->Velocity()) < 4) body->AddForce(push * 2.0f, ForceMode::Impulse);
    body->drag = 5;
  }
};

struct Chaser : Component {
  Handle<SceneObject> target;
  int frame = 0;
  void Update() override {
    // A new path is asked for on every tenth update only. The target must be set before then.
    if (++frame % 10 == 0) GetComponent<NavMeshAgent>()->SetDestination(target->Position());
  }
};

void BuildScene(Scene& scene) {
  // A fixed seed puts the props in the same places in every run, so that results can be compared.
  Random::Seed(3);
  auto navMesh = NavMeshBuilder::Build(FloorMesh(40));
  scene.System<NavMeshWorld>().SetNavMesh(navMesh);
  auto& floor = scene.CreateObject("floor");
  floor.AddComponent<BoxCollider>().size = {80, 1, 80};
  // The box is 1 thick, so its centre at -0.5 brings its top to height 0, level with the
  // navigation mesh.
  floor.SetPosition({0, -0.5f, 0});
  for (int i = 0; i < 500; ++i) {
    auto& prop = scene.CreateObject("prop" + std::to_string(i));
    prop.SetPosition({Random::Range(-38.0f, 38.0f), 0.5f, Random::Range(-38.0f, 38.0f)});
    prop.AddComponent<Idler>();
  }
  auto& player = scene.CreateObject("player");
  player.SetPosition({0, 1, 0});
  auto& body = player.AddComponent<Rigidbody>();
  body.mass = 10;
  body.freezeRotation = true;
  auto& capsule = player.AddComponent<CapsuleCollider>();
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  player.AddComponent<Walker>();
  for (int i = 0; i < 3; ++i) {
    auto& pursuer = scene.CreateObject("pursuer" + std::to_string(i));
    pursuer.SetPosition({-30.0f + 30.0f * i, 0, 30});
    pursuer.AddComponent<NavMeshAgent>();
    pursuer.AddComponent<Chaser>().target = &player;
  }
}

void BM_HeadlessFrame(benchmark::State& state) {
  Runtime runtime;
  runtime.Scenes().Register("Busy", BuildScene);
  runtime.LoadSceneNow("Busy");
  runtime.RunFor(1.0f);  // settle, plan the first paths
  // Made after the load and the settling second, so that their allocations stay out of the count.
  // The total is divided by the iterations: 600 allocations in 300 frames are reported as 2.
  const bench::AllocationCount allocations;
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations.Made()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
