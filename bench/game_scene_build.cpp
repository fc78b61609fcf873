// The game scene built, woken and started, as every night and every retry loads it: the school's navigation
// mesh comes from the cache folder, the pictures and the school's meshes from the first load of the process.
// And the first load of a fresh runtime, which paints every picture and makes every sound again (the
// school's meshes, made once per process, are warm there).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

void BM_GameSceneBuildWakeStart(benchmark::State& state) {
  engine::Log::SetMuted(true);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("yoake-bench-game-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    engine::Runtime runtime;
    runtime.Service<engine::AppFolders>().saveFolder = folder;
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
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneBuildWakeStart)->Unit(benchmark::kMillisecond);

void BM_GameSceneFirstLoadOfARuntime(benchmark::State& state) {
  engine::Log::SetMuted(true);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("yoake-bench-game-first-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  game::CrossScenesInformation::UseMemoryPreferences();
  game::CrossScenesInformation::InitGame();
  auto load = [&] {
    engine::Runtime runtime;
    runtime.Service<engine::AppFolders>().saveFolder = folder;
    content::RegisterScenes(runtime.Scenes());
    engine::Random::Seed(1);
    runtime.LoadSceneNow("Game");
    runtime.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(runtime.ActiveScene());
  };
  // The navigation mesh is on disk before the timing, as on every launch but the very first.
  load();
  for (auto _ : state) load();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneFirstLoadOfARuntime)->Unit(benchmark::kMillisecond);

}  // namespace
