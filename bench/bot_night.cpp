// Simulated game seconds per wall-clock second while the bot plays a story night of the real game scene
// headless, from the night's start to the clear sequence at the goal. The scene's pictures, sounds and
// navigation mesh are made before the clock runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "autoplay/Bot.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A night the bot cannot finish ends here and still counts its seconds.
constexpr float kMostSeconds = 900;

struct Player {
  engine::Runtime runtime;
  autoplay::Bot bot{runtime, 1};

  Player() {
    engine::Log::SetMuted(true);
    content::RegisterScenes(runtime.Scenes());
    runtime.Service<engine::Input>().AddSource(&bot);
    Begin(7);
  }
  ~Player() { runtime.Service<engine::Input>().RemoveSource(&bot); }

  // The fourth night from its saved record, with this draw of tonight's tasks.
  game::LevelManager& Begin(unsigned seed) {
    using Store = game::CrossScenesInformation;
    Store::InitGame();
    Store::nightIndex = 3;
    Store::metStrangeGuy = true;
    Store::Save();
    engine::Random::Seed(seed);
    runtime.LoadSceneNow("Game");
    return *runtime.ActiveScene()->FindComponent<game::LevelManager>();
  }
};

void BM_BotNight(benchmark::State& state) {
  static Player player;
  double gameSeconds = 0;
  int nights = 0;
  int cleared = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::LevelManager& director = player.Begin(7 + static_cast<unsigned>(nights));
    state.ResumeTiming();
    float seconds = 0;
    while (director.taskNumber != -1 && seconds < kMostSeconds) {
      player.runtime.Step(kFrame);
      seconds += kFrame;
    }
    gameSeconds += seconds;
    cleared += director.taskNumber == -1;
    ++nights;
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_s_per_night"] = benchmark::Counter(gameSeconds / nights);
  state.counters["nights_cleared"] = benchmark::Counter(cleared);
}

BENCHMARK(BM_BotNight)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace
