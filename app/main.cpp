#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunTools.h"
#include "app/WindowedRun.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

bool StopReached(const CommandLine& options, long frames, double seconds) {
  if (options.frames && frames >= *options.frames) return true;
  if (options.seconds && seconds + kHeadlessFrameTime * 0.5 >= *options.seconds) return true;
  return false;
}

int RunHeadless(const CommandLine& options, engine::Runtime& runtime, RunTools& tools) {
  long frames = 0;
  double seconds = 0;
  while (!StopReached(options, frames, seconds) && !tools.StopRequested()) {
    runtime.Step(kHeadlessFrameTime);
    ++frames;
    seconds += kHeadlessFrameTime;
  }
  return tools.Finish() ? kExitOk : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "yoake: %s\nTry 'yoake --help'.\n", parsed.error.c_str());
    return kExitUsage;
  }
  const CommandLine& options = *parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return kExitOk;
  }
  if (options.version) {
    std::printf("yoake %s\n", YOAKE_VERSION);
    return kExitOk;
  }
  if (options.seed) engine::Random::Seed(*options.seed);

  // The store outlives the runtime, whose scenes may still save while they are torn down.
  const std::string saveDir = options.saveDir.empty() ? DefaultSaveDir() : options.saveDir;
  engine::PreferenceStore preferences;
  preferences.Open(saveDir);
  game::CrossScenesInformation::UsePreferences(preferences);
  engine::Runtime runtime;
  runtime.Service<engine::AppFolders>().saveFolder = saveDir;
  content::RegisterScenes(runtime.Scenes());
  if (!runtime.Scenes().Has(options.scene)) {
    std::fprintf(stderr, "yoake: there is no scene '%s' (Title, NightStart, Game, Ending)\n", options.scene.c_str());
    return kExitUsage;
  }
  RunTools tools(options, runtime);
  if (!tools.Error().empty()) {
    std::fprintf(stderr, "yoake: %s\n", tools.Error().c_str());
    return kExitUsage;
  }
  if (!options.headless) return RunWindowed(options, runtime, tools);
  if (options.controls == "pc") runtime.Service<engine::Input>().SetControlScheme(engine::ControlScheme::Pc);
  runtime.LoadSceneNow(tools.StartScene());
  return RunHeadless(options, runtime, tools);
}
