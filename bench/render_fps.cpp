// Frames a second of the game scene drawn in a window on a private Xvfb with software GL, and how the
// frame times spread (the goal is a steady 60: the 99th percentile frame within 20 ms), per quality level
// (the options' low, medium, high and ultra) and window size; with the resident memory after the run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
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

// Resident memory in megabytes, from the kernel's own count.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
  }
  return 0;
}

// Processor time of every thread of the process, software GL's included: the work a frame costs,
// whatever else the machine is doing.
double ProcessCpuMilliseconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec * 1e-3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void BM_GameSceneWindowedFrame(benchmark::State& state) {
  std::string why;
  // Room for the widest phone-shaped window measured.
  if (!platform::VirtualDisplay::Instance().Ensure(why, "2400x1200x24")) {
    state.SkipWithError(why.c_str());
    return;
  }
  platform::WindowOptions options;
  options.title = "Yoake frame-rate benchmark";
  options.width = 1280;
  options.height = 720;
  options.resizable = false;
  options.width = static_cast<int>(state.range(1));
  options.height = static_cast<int>(state.range(2));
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
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    draw.SetOutputSize(width, height);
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
    double shadow = 0, scene = 0, post = 0, ui = 0;
    const double cpuBefore = ProcessCpuMilliseconds();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      frame();
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      const platform::FrameStats& stats = draw.Stats();
      shadow += stats.shadowMilliseconds;
      scene += stats.sceneMilliseconds;
      post += stats.postMilliseconds;
      ui += stats.uiMilliseconds;
    }
    const double frames = std::max<double>(1, static_cast<double>(milliseconds.size()));
    state.counters["all_threads_cpu_ms"] = (ProcessCpuMilliseconds() - cpuBefore) / frames;
    // The passes' mean times as the renderer's own timers saw them.
    state.counters["shadow_ms"] = shadow / frames;
    state.counters["scene_ms"] = scene / frames;
    state.counters["post_ms"] = post / frames;
    state.counters["ui_ms"] = ui / frames;
    double total = 0;
    for (const double ms : milliseconds) total += ms;
    state.counters["fps"] = milliseconds.empty() ? 0 : 1000.0 * static_cast<double>(milliseconds.size()) / total;
    state.counters["p50_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p90_ms"] = Percentile(milliseconds, 0.9);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.counters["max_ms"] = Percentile(milliseconds, 1.0);
    state.counters["draw_calls"] = draw.Stats().scene.drawCalls;
    state.counters["triangles"] = draw.Stats().scene.triangles;
    state.counters["scene_height"] = draw.Stats().sceneHeight;
    state.counters["rss_mb"] = ResidentMegabytes();
    runtime.SetService<platform::GlRenderer>(nullptr);
  }
  std::filesystem::remove_all(folder);
}
// Arguments: quality level (5 ultra, 3 high, 2 medium, 0 low), window width and height.
BENCHMARK(BM_GameSceneWindowedFrame)
    ->ArgNames({"level", "width", "height"})
    ->Args({5, 1280, 720})
    ->Args({3, 1280, 720})
    ->Args({2, 1280, 720})
    ->Args({0, 1280, 720})
    ->Args({2, 1920, 1080})
    ->Args({2, 2340, 1080})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
