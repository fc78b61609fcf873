// One headless frame of the game scene in the challenge mode: three strange guys patrolling the school with their
// sight tests, navigation and footsteps, the player's body, the director's reach test and the overlay. The player
// stands out of their sight high above the school, so the frames measured are the patrol's, not a chase's end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

void BM_ChallengeFrame(benchmark::State& state) {
  engine::Log::SetMuted(true);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("yoake-bench-challenge-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    engine::Runtime runtime;
    runtime.Service<engine::AppFolders>().saveFolder = folder;
    content::RegisterScenes(runtime.Scenes());
    using Store = game::CrossScenesInformation;
    Store::UseMemoryPreferences();
    Store::InitGame();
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
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ChallengeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
