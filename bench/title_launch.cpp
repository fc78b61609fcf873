// Launch to the title's first frame: a fresh runtime (so its sound bank synthesises the title music, the
// piano and the click again), the title scene built, woken and started, and one frame stepped.
#include <benchmark/benchmark.h>

#include "content/Scenes.h"
#include "content/sound/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

void BM_LaunchToTitleFirstFrame(benchmark::State& state) {
  engine::Log::SetMuted(true);
  CrossScenesInformation::UseMemoryPreferences();
  for (auto _ : state) {
    engine::Runtime runtime;
    content::RegisterScenes(runtime.Scenes());
    runtime.LoadSceneNow("Title");
    runtime.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(runtime.ActiveScene());
  }
}
BENCHMARK(BM_LaunchToTitleFirstFrame)->Unit(benchmark::kMillisecond);

// Every clip of the game made once, as a run that visits every scene ends up doing.
void BM_SynthesiseEverySound(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank;
    for (const std::string& name : bank.Names()) benchmark::DoNotOptimize(bank.Get(name));
  }
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
