// The game as a player runs it, in a window that fills a private Xvfb screen of each size (software GL),
// measured from outside its process:
// - BM_FirstLaunchPeakMemory: the most it ever holds resident (the kernel's count of its peak, as wait4
//   reports it) in a first launch, with a fresh save folder and an empty cache, so that the navigation
//   mesh is built and the pictures painted, then the bot playing the first night for a while, the map
//   read included, at each quality level and window size.
// - BM_IdleTitleCpu: the share of one core the title takes while it waits for a tap.
// YOAKE_GAME names another build of the game to measure instead, for a before and after side by side.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/ChildProcess.h"
#include "engine/render/QualitySettings.h"
#include "platform/VirtualDisplay.h"

namespace {

// Game seconds the bot plays: long enough to walk the first corridors, meet new lights and read the map.
constexpr const char* kPlaySeconds = "25";

std::string Screen(int width, int height) { return std::to_string(width) + "x" + std::to_string(height) + "x24"; }

const char* GameBinary() {
  const char* other = std::getenv("YOAKE_GAME");
  return other && *other ? other : YOAKE_BINARY;
}

// Starts the game with these arguments, its cache folder in cacheFolder; -1 when it cannot start.
pid_t StartGame(const std::vector<std::string>& arguments, const std::filesystem::path& cacheFolder) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::setenv("XDG_CACHE_HOME", cacheFolder.c_str(), 1);
  // Its log would crowd the benchmark's table.
  if (FILE* quiet = std::fopen("/dev/null", "w")) {
    ::dup2(::fileno(quiet), STDOUT_FILENO);
    ::dup2(::fileno(quiet), STDERR_FILENO);
  }
  std::vector<char*> argv;
  const char* game = GameBinary();
  argv.push_back(const_cast<char*>(game));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(game, argv.data());
  ::_exit(127);
}

// Processor time the process has used so far, in seconds (its threads' included); -1 once it is gone.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return -1;
  // The fields after the command's name, which is in parentheses and may hold spaces.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double user = 0, system = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) user = std::stod(field);
    if (index == 15) {
      system = std::stod(field);
      break;
    }
  }
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// One case in a child process of its own, with its own X server of the case's size: "NAME VALUE" lines,
// or "error WHY".
template <class Measure>
std::string OnScreen(int width, int height, const Measure& measure) {
  return bench::RunInChildProcess([&] {
           std::string why;
           if (!platform::VirtualDisplay::Instance().Ensure(why, Screen(width, height))) return "error " + why;
           const std::string result = measure();
           platform::VirtualDisplay::Instance().Stop();
           return result;
         })
      .text;
}

// Sets the benchmark's counters from the case's lines; false (and the benchmark skipped) on an error.
bool Report(benchmark::State& state, const std::string& text) {
  std::istringstream lines(text);
  bool any = false;
  for (std::string name; lines >> name;) {
    if (name == "error") {
      std::string why;
      std::getline(lines >> std::ws, why);
      state.SkipWithError(why.c_str());
      return false;
    }
    double value = 0;
    lines >> value;
    state.counters[name] = value;
    any = true;
  }
  if (!any) state.SkipWithError("the case's process reported nothing");
  return any;
}

void BM_FirstLaunchPeakMemory(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  const std::string text = OnScreen(width, height, [&]() -> std::string {
    const bench::BenchFolder folder("memory");
    const pid_t game = StartGame({"--save-dir", (folder.Path() / "save").string(), "--scene", "Game", "--autoplay",
                                  "--seconds", kPlaySeconds, "--seed", "1", "--fullscreen", "--quality",
                                  engine::QualitySettings::kLevels[static_cast<std::size_t>(level)].choice},
                                 folder.Path() / "cache");
    if (game < 0) return "error the game did not start";
    int status = 0;
    rusage usage{};
    if (::wait4(game, &status, 0, &usage) != game || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      return "error the game did not run to its end (status " + std::to_string(status) + ")";
    }
    // ru_maxrss is in kibibytes.
    return "peak_rss_mib " + std::to_string(static_cast<double>(usage.ru_maxrss) / 1024.0) + "\n";
  });
  for (auto _ : state) {
  }
  Report(state, text);
}

// Arguments: quality level (5 ultra, 3 high, 2 medium, 0 low), window width and height.
void MemoryCases(benchmark::internal::Benchmark* cases) {
  cases->ArgNames({"level", "width", "height"});
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080}}) {
    for (const int level : {5, 3, 2, 0}) cases->Args({level, width, height});
  }
  cases->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FirstLaunchPeakMemory)->Apply(MemoryCases);

void BM_IdleTitleCpu(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::string text = OnScreen(width, height, [&]() -> std::string {
    const bench::BenchFolder folder("idle");
    // A player who has started the game before: the first start's brightness check is behind them.
    std::filesystem::create_directories(folder.Path() / "save");
    std::ofstream(folder.Path() / "save" / "prefs.json") << "{\"settings\": \"{\\\"brightnessChecked\\\":true}\"}\n";
    const pid_t game = StartGame({"--save-dir", (folder.Path() / "save").string(), "--fullscreen"}, folder.Path());
    if (game < 0) return "error the game did not start";
    // The title's entrance has faded in and the screen has had a second without input by then.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    const double cpuBefore = CpuSeconds(game);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double cpuAfter = CpuSeconds(game);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::kill(game, SIGTERM);
    int status = 0;
    ::waitpid(game, &status, 0);
    if (cpuBefore < 0 || cpuAfter < 0) return "error the game stopped before the title was measured";
    return "cores " + std::to_string((cpuAfter - cpuBefore) / wall) + "\n";
  });
  for (auto _ : state) {
  }
  Report(state, text);
}
BENCHMARK(BM_IdleTitleCpu)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2340, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
