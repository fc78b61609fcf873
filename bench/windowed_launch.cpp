// The game as a player starts it, straight into the game scene in a window (on a private Xvfb with
// software GL): from launching the program to its exit after the first frame is shown, so an upper
// bound on how long the first frame takes to come. Each launch is a fresh process, the first with no
// caches on disk (navigation, textures) and the rest finding them. YOAKE_GAME names another build of
// the game to measure instead, for a before and after side by side.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchFolder.h"
#include "platform/VirtualDisplay.h"

namespace {

// The program's exit status; -1 when it could not be run.
int RunGame(const std::filesystem::path& saveFolder) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    const std::string folder = saveFolder.string();
    const char* other = std::getenv("YOAKE_GAME");
    const char* game = other && *other ? other : YOAKE_BINARY;
    ::execl(game, game, "--save-dir", folder.c_str(), "--scene", "Game", "--frames", "1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_LaunchToFirstGameFrame(benchmark::State& state) {
  std::string why;
  if (!platform::VirtualDisplay::Instance().Ensure(why, "1280x720x24")) {
    state.SkipWithError(why.c_str());
    return;
  }
  const bench::BenchFolder folder("launch");
  bool cold = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (RunGame(folder.Path()) != 0) {
      state.SkipWithError("the game did not run to its first frame");
      break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (cold) state.counters["cold_s"] = seconds;
    cold = false;
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_LaunchToFirstGameFrame)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
