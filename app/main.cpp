/*
 * Turns the command line into one outcome, tested in this order: usage error, help, version, save
 * file command, played run. A played run is prepared first, then goes to the window or to a
 * headless loop that steps at a fixed 1/60 second without waiting on a clock.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/SaveFileCommands.h"
#include "app/WindowedRun.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "platform/SharedHeap.h"

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// Checked before each step, so a limit of zero frames loads the first scene but steps nothing.
bool StopReached(const CommandLine& options, long frames, double seconds) {
  if (options.frames && frames >= *options.frames) return true;
  // The half frame keeps rounding in the sum from costing an extra step: for 1 second, 59 steps
  // give about 0.992 and go on, 60 give about 1.008 and stop.
  if (options.seconds && seconds + kHeadlessFrameTime * 0.5 >= *options.seconds) return true;
  return false;
}

int RunHeadless(GameRun& run) {
  const CommandLine& options = run.Options();
  engine::Runtime& runtime = run.Runtime();
  if (options.controls == "pc") runtime.Service<engine::Input>().SetControlScheme(engine::ControlScheme::Pc);
  runtime.LoadSceneNow(run.Tools().StartScene());
  long frames = 0;
  double seconds = 0;
  while (!StopReached(options, frames, seconds) && !run.Tools().StopRequested()) {
    runtime.Step(kHeadlessFrameTime);
    ++frames;
    seconds += kHeadlessFrameTime;
  }
  return run.Tools().Finish() ? GameRun::kExitOk : GameRun::kExitFailure;
}

// Standard output that cannot take the text (a full disk, a closed pipe) fails the run.
int PrintAndExit(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  // Output is buffered, so a failed write may show only at the flush; ferror also catches one that
  // failed earlier.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return GameRun::kExitOk;
  std::fprintf(stderr, "yoake: cannot write to standard output: %s\n", std::strerror(errno));
  return GameRun::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  platform::UseOneHeapForAllThreads();
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "yoake: %s\nTry 'yoake --help'.\n", parsed.error.c_str());
    return GameRun::kExitUsage;
  }
  const CommandLine& options = *parsed.options;
  if (options.help) return PrintAndExit(UsageText());
  if (options.version) {
    return PrintAndExit(std::string("yoake ") + YOAKE_VERSION + "\nCopyright 2026 Yoake Studio\n" +
                        "Licence: proprietary, all rights reserved\n");
  }
  // Seeded before the run is built and prepared, so draws made there follow the seed too.
  if (options.seed) engine::Random::Seed(*options.seed);

  const std::string saveDir = options.saveDir.empty() ? DefaultSaveDir() : options.saveDir;
  if (options.exportSave.size() || options.importSave.size()) {
    engine::PreferenceStore preferences;
    engine::FolderLock lock;
    return RunSaveFileCommand(options, saveDir, preferences, lock);
  }
  auto run = std::make_unique<GameRun>(options, saveDir);
  // A value here is an exit code that ends the run before any scene loads; empty means go on.
  if (const auto stop = run->Prepare()) return run->Exit(*stop);
  if (!options.headless) return RunWindowed(std::move(run));
  return run->Exit(RunHeadless(*run));
}
