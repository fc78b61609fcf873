// Frames a second of the game scene drawn at 1280x720 in a window on a private Xvfb with software GL, and
// how the frame times spread (the goal is a steady 60: every frame well inside 16.7 ms). The argument is
// the quality level; the game starts at the highest.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"
#include "platform/GlRenderer.h"
#include "platform/SdlWindow.h"
#include "platform/VirtualDisplay.h"

namespace {

// A little over five seconds of game time: the meshes are uploaded and the night's opening fade from
// black is over.
constexpr int kWarmUpFrames = 320;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void BM_GameSceneWindowedFrame(benchmark::State& state) {
  std::string why;
  if (!platform::VirtualDisplay::Instance().Ensure(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  platform::WindowOptions options;
  options.title = "Yoake frame-rate benchmark";
  options.width = 1280;
  options.height = 720;
  options.resizable = false;
  auto window = platform::SdlWindow::Open(options, why);
  if (!window) {
    state.SkipWithError(why.c_str());
    return;
  }
  engine::Log::SetMuted(true);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("yoake-bench-render-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    engine::Runtime runtime;
    runtime.Service<engine::AppFolders>().saveFolder = folder;
    auto renderer = std::make_unique<platform::GlRenderer>();
    platform::GlRenderer& draw = *renderer;
    draw.SetOutputSize(1280, 720);
    runtime.SetService<platform::GlRenderer>(std::move(renderer));
    runtime.Service<engine::QualitySettings>().SetLevel(static_cast<int>(state.range(0)));
    content::RegisterScenes(runtime.Scenes());
    game::CrossScenesInformation::UseMemoryPreferences();
    game::CrossScenesInformation::InitGame();
    engine::Random::Seed(1);
    runtime.LoadSceneNow("Game");

    auto frame = [&] {
      runtime.Step(1.0f / 60.0f);
      window->Swap();
      // Software GL works behind the calls; the frame is done when the picture is.
      glFinish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    std::vector<double> milliseconds;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      frame();
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    double total = 0;
    for (const double ms : milliseconds) total += ms;
    state.counters["fps"] = milliseconds.empty() ? 0 : 1000.0 * static_cast<double>(milliseconds.size()) / total;
    state.counters["p50_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p90_ms"] = Percentile(milliseconds, 0.9);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.counters["max_ms"] = Percentile(milliseconds, 1.0);
    state.counters["draw_calls"] = draw.Stats().scene.drawCalls;
    state.counters["triangles"] = draw.Stats().scene.triangles;
    runtime.SetService<platform::GlRenderer>(nullptr);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneWindowedFrame)
    ->Arg(5)
    ->Arg(2)
    ->Arg(0)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
