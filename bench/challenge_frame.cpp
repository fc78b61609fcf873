// One headless frame of the game scene: in the challenge mode, three strange guys patrolling the school with their
// sight tests, navigation and footsteps, the player's body, the director's reach test and the overlay (the player
// stands out of their sight high above the school, so the frames measured are the patrol's, not a chase's end);
// and the first night, the player standing at its start. Each reports the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchFolder.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

using Store = game::CrossScenesInformation;

// Steps frames of 1/60 s as the benchmark asks, then reports the allocations per frame.
void MeasureFrames(benchmark::State& state, engine::Runtime& runtime) {
  const bench::AllocationCount allocations;
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations.Made()), benchmark::Counter::kAvgIterations);
}

// Runs body on a runtime whose save folder is a fresh temporary one.
template <class Body>
void WithGameRuntime(const char* name, Body&& body) {
  engine::Log::SetMuted(true);
  const bench::BenchFolder folder(name);
  engine::Runtime runtime;
  runtime.Service<engine::AppFolders>().saveFolder = folder.Path();
  runtime.Service<engine::AppFolders>().cacheFolder = folder.Path() / "cache";
  content::RegisterScenes(runtime.Scenes());
  Store::UseMemoryPreferences();
  Store::InitGame();
  body(runtime);
}

void BM_ChallengeFrame(benchmark::State& state) {
  WithGameRuntime("challenge", [&](engine::Runtime& runtime) {
    Store::cleared = true;
    Store::isS3Game = true;
    Store::Save();
    engine::Random::Seed(1);
    runtime.LoadSceneNow("Game");
    engine::SceneObject* player = runtime.ActiveScene()->Find("player");
    player->GetComponent<engine::Rigidbody>()->useGravity = false;
    player->SetPosition({0, 200, 0});
    // Past the night's opening, the pursuers on their way.
    runtime.RunFor(6);
    MeasureFrames(state, runtime);
  });
}
BENCHMARK(BM_ChallengeFrame)->Unit(benchmark::kMicrosecond);

void BM_FirstNightFrame(benchmark::State& state) {
  WithGameRuntime("night", [&](engine::Runtime& runtime) {
    Store::Save();
    engine::Random::Seed(1);
    runtime.LoadSceneNow("Game");
    // Past the night's opening text.
    runtime.RunFor(6);
    MeasureFrames(state, runtime);
  });
}
BENCHMARK(BM_FirstNightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
