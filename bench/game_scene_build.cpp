// The game scene built, woken and started, as every night and every retry loads it: the school's navigation
// mesh comes from the cache folder, the pictures and the school's meshes and colliders from the first load of
// the process. And the first load of a fresh process, as a launch straight into the game makes it: each one
// in a child forked before anything was made, with the navigation mesh and the pictures cached on disk.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

std::filesystem::path BenchFolder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("yoake-bench-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Seconds the first load of the game scene takes in a child process, which then exits at once; negative when
// the child failed.
double FirstLoadInAFreshProcess(const std::filesystem::path& folder) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    engine::Runtime runtime;
    runtime.Service<engine::AppFolders>().saveFolder = folder;
    content::RegisterScenes(runtime.Scenes());
    engine::Random::Seed(1);
    runtime.LoadSceneNow("Game");
    runtime.Step(1.0f / 60.0f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool written = ::write(pipeEnds[1], &seconds, sizeof seconds) == sizeof seconds;
    // No teardown: a launch's load is what is measured.
    ::_exit(written ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  double seconds = -1;
  if (child < 0 || ::read(pipeEnds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
  ::close(pipeEnds[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return seconds;
}

// First, so that this process has made nothing yet when it forks.
void BM_GameSceneFirstLoadOfAProcess(benchmark::State& state) {
  engine::Log::SetMuted(true);
  const std::filesystem::path folder = BenchFolder("game-first");
  game::CrossScenesInformation::UseMemoryPreferences();
  game::CrossScenesInformation::InitGame();
  // The navigation mesh and the pictures are on disk before the timing, as on every launch but the very first.
  if (FirstLoadInAFreshProcess(folder) < 0) state.SkipWithError("the first child failed");
  for (auto _ : state) {
    const double seconds = FirstLoadInAFreshProcess(folder);
    if (seconds < 0) {
      state.SkipWithError("a child failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneFirstLoadOfAProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_GameSceneBuildWakeStart(benchmark::State& state) {
  engine::Log::SetMuted(true);
  const std::filesystem::path folder = BenchFolder("game");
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

}  // namespace
