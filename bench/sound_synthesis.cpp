// Every clip of the game synthesised once, as a run that visits every scene ends up doing; the title's
// share of it is paid before the title's first frame.
#include <benchmark/benchmark.h>

#include <string>

#include "content/sound/SoundBank.h"

namespace {

void BM_SynthesiseEverySound(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank;
    for (const std::string& name : bank.Names()) benchmark::DoNotOptimize(bank.Get(name));
  }
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

void BM_SynthesiseTitleMusic(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank;
    benchmark::DoNotOptimize(bank.Get("titleMusic"));
  }
}
BENCHMARK(BM_SynthesiseTitleMusic)->Unit(benchmark::kMillisecond);

}  // namespace
