// Launch to the title's first frame, headless: the scene table, the progress store, the title built,
// woken and started, and its first frame stepped.
#include <benchmark/benchmark.h>

#include "content/Scenes.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

void BM_LaunchToTitleFrame(benchmark::State& state) {
  game::CrossScenesInformation::UseMemoryPreferences();
  for (auto _ : state) {
    engine::Runtime runtime;
    content::RegisterScenes(runtime.Scenes());
    runtime.LoadSceneNow("Title");
    runtime.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(runtime.ActiveScene());
  }
}
BENCHMARK(BM_LaunchToTitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
