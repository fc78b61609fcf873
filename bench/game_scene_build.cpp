// The game scene built, woken and started, as every night and every retry loads it: the school's navigation
// mesh comes from the cache folder, the pictures and the school's meshes and colliders from the first load of
// the process. And the first load of a fresh process, as a launch straight into the game makes it: each one
// in a child forked before anything was made, with the navigation mesh and the pictures cached on disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/ChildProcess.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

// Seconds the first load of the game scene takes in a child process, which then exits at once; negative when
// the child failed.
double FirstLoadInAFreshProcess(const std::filesystem::path& folder) {
  const bench::ChildOutput output = bench::RunInChildProcess([&] {
    const auto start = std::chrono::steady_clock::now();
    engine::Runtime runtime;
    runtime.Service<engine::AppFolders>().saveFolder = folder;
    runtime.Service<engine::AppFolders>().cacheFolder = folder / "cache";
    content::RegisterScenes(runtime.Scenes());
    engine::Random::Seed(1);
    runtime.LoadSceneNow("Game");
    runtime.Step(1.0f / 60.0f);
    // Timed before the runtime goes: a launch's load is what is measured.
    return std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  });
  return output.Succeeded() && !output.text.empty() ? std::stod(output.text) : -1;
}

// First, so that this process has made nothing yet when it forks.
void BM_GameSceneFirstLoadOfAProcess(benchmark::State& state) {
  engine::Log::SetMuted(true);
  const bench::BenchFolder folder("game-first");
  game::CrossScenesInformation::UseMemoryPreferences();
  game::CrossScenesInformation::InitGame();
  // The navigation mesh and the pictures are on disk before the timing, as on every launch but the very first.
  if (FirstLoadInAFreshProcess(folder.Path()) < 0) state.SkipWithError("the first child failed");
  for (auto _ : state) {
    const double seconds = FirstLoadInAFreshProcess(folder.Path());
    if (seconds < 0) {
      state.SkipWithError("a child failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_GameSceneFirstLoadOfAProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_GameSceneBuildWakeStart(benchmark::State& state) {
  engine::Log::SetMuted(true);
  const bench::BenchFolder folder("game");
  {
    engine::Runtime runtime;
    runtime.Service<engine::AppFolders>().saveFolder = folder.Path();
    runtime.Service<engine::AppFolders>().cacheFolder = folder.Path() / "cache";
    content::RegisterScenes(runtime.Scenes());
    game::CrossScenesInformation::UseMemoryPreferences();
    game::CrossScenesInformation::InitGame();
    game::CrossScenesInformation::nightIndex = 3;
    game::CrossScenesInformation::Save();
    engine::Random::Seed(1);
    // The first load builds and stores the navigation mesh and paints the pictures.
    runtime.LoadSceneNow("Game");
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) {
      runtime.LoadSceneNow("Game");
      runtime.Step(1.0f / 60.0f);
      benchmark::DoNotOptimize(runtime.ActiveScene());
    }
  }
}
BENCHMARK(BM_GameSceneBuildWakeStart)->Unit(benchmark::kMillisecond);

}  // namespace
