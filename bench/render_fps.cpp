// Frames a second of the game scene drawn in a window on a private Xvfb with software GL, and how the
// frame times spread (the goal is a steady 60: the 99th percentile frame within 20 ms), per quality level
// (the options' low, medium, high and ultra) and window size; with the resident memory after the run. Each
// case runs in a fresh process of its own, as a player's game would. BM_GameSceneWindowedFrame lets the
// scale adapt as the game does and prints where it settled; BM_GameSceneAtLevelScale holds the level's
// own scale, for what each pass costs there.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/ChildProcess.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"
#include "platform/GlRenderer.h"
#include "platform/Screenshot.h"
#include "platform/SdlWindow.h"
#include "platform/SharedHeap.h"
#include "platform/VirtualDisplay.h"

namespace {

// A little over five seconds of game time: the meshes are uploaded and the night's opening fade from
// black is over.
constexpr int kWarmUpFrames = 320;

// A memory figure of this process in megabytes, from the kernel's own count: "VmRSS:" resident now,
// "VmHWM:" the most ever resident.
double StatusMegabytes(const std::string& wanted) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == wanted) {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
  }
  return 0;
}

// Processor time in milliseconds of every thread of the process (RUSAGE_SELF), software GL's included:
// the work a frame costs, whatever else the machine is doing; or of the calling thread alone
// (RUSAGE_THREAD), the game's own, where software GL's vertex work and binning run while its
// rasterizer threads wait or work.
double CpuMilliseconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec * 1e-3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// What one case measured: the counters and each timed frame's milliseconds.
struct CaseResult {
  std::vector<std::pair<std::string, double>> counters;
  std::vector<double> milliseconds;
  std::string error;
};

// Draws the game scene at one quality level and window size: a warm-up, then `frames` timed frames.
// Adaptive, the scene's scale follows the frame time as in the game; otherwise it stays at the level's
// own, which shows what a pixel of each pass costs.
CaseResult MeasureCase(int level, int width, int height, int frames, bool adaptive) {
  // As the game's own process does first.
  platform::UseOneHeapForAllThreads();
  CaseResult result;
  platform::WindowOptions options;
  options.title = "Yoake frame-rate benchmark";
  options.resizable = false;
  options.width = width;
  options.height = height;
  auto window = platform::SdlWindow::Open(options, result.error);
  if (!window) return result;
  engine::Log::SetMuted(true);
  const bench::BenchFolder folder("render");
  {
    engine::Runtime runtime;
    runtime.Service<engine::AppFolders>().saveFolder = folder.Path();
    runtime.Service<engine::AppFolders>().cacheFolder = folder.Path() / "cache";
    auto renderer = std::make_unique<platform::GlRenderer>();
    platform::GlRenderer& draw = *renderer;
    int drawableWidth = 0, drawableHeight = 0;
    window->DrawableSize(drawableWidth, drawableHeight);
    draw.SetOutputSize(drawableWidth, drawableHeight);
    draw.SetAdaptiveResolution(adaptive);
    runtime.SetService<platform::GlRenderer>(std::move(renderer));
    runtime.Service<engine::QualitySettings>().SetLevel(level);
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
    std::vector<double>& milliseconds = result.milliseconds;
    double shadow = 0, scene = 0, post = 0, ui = 0;
    const double cpuBefore = CpuMilliseconds(RUSAGE_SELF);
    const double mainCpuBefore = CpuMilliseconds(RUSAGE_THREAD);
    for (int i = 0; i < frames; ++i) {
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
    // YOAKE_BENCH_SHOTS=folder keeps each case's last frame, to compare builds by eye.
    if (const char* shots = std::getenv("YOAKE_BENCH_SHOTS"); shots && *shots) {
      int shotWidth = 0, shotHeight = 0;
      const std::vector<std::uint8_t> pixels = draw.ReadFrame(shotWidth, shotHeight);
      const std::string path = std::string(shots) + "/" + (adaptive ? "adaptive" : "fixed") + "-level" +
                               std::to_string(level) + "-" + std::to_string(width) + "x" + std::to_string(height) +
                               ".png";
      std::string why;
      if (!platform::WritePng(path, shotWidth, shotHeight, pixels, why)) result.error = why;
    }
    const double count = std::max<double>(1, static_cast<double>(milliseconds.size()));
    auto& counters = result.counters;
    counters.emplace_back("all_threads_cpu_ms", (CpuMilliseconds(RUSAGE_SELF) - cpuBefore) / count);
    counters.emplace_back("main_thread_cpu_ms", (CpuMilliseconds(RUSAGE_THREAD) - mainCpuBefore) / count);
    // The passes' mean times as the renderer's own timers saw them.
    counters.emplace_back("shadow_ms", shadow / count);
    counters.emplace_back("scene_ms", scene / count);
    counters.emplace_back("post_ms", post / count);
    counters.emplace_back("ui_ms", ui / count);
    double total = 0;
    for (const double ms : milliseconds) total += ms;
    counters.emplace_back("fps", milliseconds.empty() ? 0 : 1000.0 * static_cast<double>(milliseconds.size()) / total);
    counters.emplace_back("p50_ms", Percentile(milliseconds, 0.5));
    counters.emplace_back("p90_ms", Percentile(milliseconds, 0.9));
    counters.emplace_back("p99_ms", Percentile(milliseconds, 0.99));
    counters.emplace_back("max_ms", Percentile(milliseconds, 1.0));
    counters.emplace_back("draw_calls", draw.Stats().scene.drawCalls);
    counters.emplace_back("triangles", draw.Stats().scene.triangles);
    counters.emplace_back("scene_height", draw.Stats().sceneHeight);
    // The share of the window's height the scene settled at.
    counters.emplace_back("scale", static_cast<double>(draw.Stats().sceneHeight) / drawableHeight);
    counters.emplace_back("rss_mb", StatusMegabytes("VmRSS:"));
    // The most the process ever held, the scene's load included.
    counters.emplace_back("peak_rss_mb", StatusMegabytes("VmHWM:"));
    runtime.SetService<platform::GlRenderer>(nullptr);
  }
  return result;
}

// The result as lines of text: "error WHY", "NAME VALUE" for a counter, "frame MS".
std::string ResultText(const CaseResult& result) {
  std::ostringstream out;
  out.precision(17);
  if (!result.error.empty()) out << "error " << result.error << '\n';
  for (const auto& [name, value] : result.counters) out << name << ' ' << value << '\n';
  for (const double ms : result.milliseconds) out << "frame " << ms << '\n';
  return out.str();
}

CaseResult ParseResult(const std::string& text) {
  CaseResult result;
  std::istringstream in(text);
  for (std::string name; in >> name;) {
    if (name == "error") {
      std::getline(in >> std::ws, result.error);
      continue;
    }
    double value = 0;
    in >> value;
    if (name == "frame") {
      result.milliseconds.push_back(value);
    } else {
      result.counters.emplace_back(name, value);
    }
  }
  return result;
}

// Each case runs in a child process of its own, so that its memory is what a player's process at that
// level and size holds, not what the cases before it left behind (freed heap kept by malloc, software
// GL's compiled shaders for other levels).
CaseResult MeasureInChild(int level, int width, int height, int frames, bool adaptive) {
  const bench::ChildOutput output =
      bench::RunInChildProcess([&] { return ResultText(MeasureCase(level, width, height, frames, adaptive)); });
  CaseResult result = ParseResult(output.text);
  if (result.error.empty() && !output.Succeeded()) {
    result.error = "the case's process died (status " + std::to_string(output.status) + ")";
  }
  return result;
}

void MeasureWindowedFrames(benchmark::State& state, bool adaptive) {
  std::string why;
  // Room for the widest phone-shaped window measured.
  if (!platform::VirtualDisplay::Instance().Ensure(why, "2400x1200x24")) {
    state.SkipWithError(why.c_str());
    return;
  }
  const CaseResult result =
      MeasureInChild(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)), static_cast<int>(state.max_iterations), adaptive);
  if (!result.error.empty() || result.milliseconds.size() != static_cast<std::size_t>(state.max_iterations)) {
    state.SkipWithError(result.error.empty() ? "the case's process measured too few frames" : result.error.c_str());
    return;
  }
  std::size_t frame = 0;
  for (auto _ : state) state.SetIterationTime(result.milliseconds[frame++] / 1000.0);
  for (const auto& [name, value] : result.counters) state.counters[name] = value;
}

void BM_GameSceneWindowedFrame(benchmark::State& state) { MeasureWindowedFrames(state, true); }
void BM_GameSceneAtLevelScale(benchmark::State& state) { MeasureWindowedFrames(state, false); }

// Arguments: quality level (5 ultra, 3 high, 2 medium, 0 low), window width and height.
void Cases(benchmark::internal::Benchmark* cases) {
  cases->ArgNames({"level", "width", "height"})
      ->Args({5, 1280, 720})
      ->Args({3, 1280, 720})
      ->Args({2, 1280, 720})
      ->Args({0, 1280, 720})
      ->Args({2, 1920, 1080})
      ->Args({2, 2340, 1080})
      ->Iterations(300)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
}
BENCHMARK(BM_GameSceneWindowedFrame)->Apply(Cases);
BENCHMARK(BM_GameSceneAtLevelScale)->Apply(Cases);

}  // namespace
