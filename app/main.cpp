#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunTools.h"
#include "app/SaveFileCommands.h"
#include "app/WindowedRun.h"
#include "content/Scenes.h"
#include "content/ui/PortraitNotice.h"
#include "content/ui/SaveFailureNotice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/files/CacheFolder.h"
#include "engine/input/Input.h"
#include "engine/prefs/BackgroundSave.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "game/progress/CrossScenesInformation.h"
#include "platform/SharedHeap.h"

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

constexpr const char* kSceneNames = "Title, NightStart, Game, Ending";

int Usage(const std::string& message) {
  std::fprintf(stderr, "yoake: %s\n", message.c_str());
  return kExitUsage;
}

// Standard output that cannot take the text (a full disk, a closed pipe) fails the run.
int PrintAndExit(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kExitOk;
  std::fprintf(stderr, "yoake: cannot write to standard output: %s\n", std::strerror(errno));
  return kExitFailure;
}

// The last save is tried once more; a run whose progress never reached the disk does not end as a success.
int SaveAtExit(engine::PreferenceStore& preferences, int code) {
  if (!preferences.LastSaveFailed()) return code;
  if (preferences.Save()) return code;
  std::fprintf(stderr, "yoake: the progress could not be saved in %s (%s)\n",
               preferences.FilePath().parent_path().string().c_str(), preferences.LastError().c_str());
  return code == kExitOk ? kExitFailure : code;
}

// The cache folder made ready: a non-folder in its place replaced and, while no other game uses it, what
// killed writers left removed. Empty when it cannot be made; everything is then made anew each launch.
std::filesystem::path PrepareCache(const std::filesystem::path& folder, engine::FolderLock& lock) {
  std::string error;
  if (folder.empty()) return folder;
  if (!engine::CacheFolder::Make(folder, error)) {
    engine::Log::Write("Cache: " + error + "; nothing is cached");
    return {};
  }
  if (lock.Acquire(folder, error) == engine::FolderLock::Result::Locked) engine::CacheFolder::RemoveTemporaries(folder);
  return folder;
}

// Everything between the command line and the exit: the runtime and its scenes are gone when it returns.
int Run(const CommandLine& options, const std::string& saveDir, engine::PreferenceStore& preferences,
        engine::FolderLock& lock) {
  // Held while the game may write the cache, so that another game's start leaves its temporaries alone.
  engine::FolderLock cacheLock;
  engine::Runtime runtime;
  content::RegisterScenes(runtime.Scenes());
  // Every argument is checked before the save folder is touched.
  if (!runtime.Scenes().Has(options.scene)) {
    return Usage("there is no scene '" + options.scene + "' (" + kSceneNames + ")");
  }
  RunTools tools(options, runtime);
  if (!tools.Error().empty()) return Usage(tools.Error());
  if (!runtime.Scenes().Has(tools.StartScene())) {
    return Usage("the recording '" + options.replay + "' starts in the scene '" + tools.StartScene() +
                 "', which does not exist (" + kSceneNames + ")");
  }

  std::string lockError;
  switch (lock.Acquire(saveDir, lockError)) {
    case engine::FolderLock::Result::Locked:
      break;
    case engine::FolderLock::Result::Busy:
      std::fprintf(stderr, "yoake: the game is already running with the save folder %s\n", saveDir.c_str());
      return kExitFailure;
    case engine::FolderLock::Result::Unavailable:
      // Without the lock nothing keeps a second game from writing the same saves.
      std::fprintf(stderr, "yoake: cannot lock the save folder %s (%s); choose another with --save-dir\n",
                   saveDir.c_str(), lockError.c_str());
      return kExitFailure;
  }
  preferences.SetCheck(game::CrossScenesInformation::CheckPreferences);
  preferences.Open(saveDir);
  game::CrossScenesInformation::UsePreferences(preferences);
  game::CrossScenesInformation::LoadAtLaunch();
  if (const int quality = game::CrossScenesInformation::settings.quality; quality >= 0) {
    runtime.Service<engine::QualitySettings>().SetLevel(quality);
  }
  runtime.Service<engine::QualitySettings>().SetTargetFrameRate(game::CrossScenesInformation::settings.frameCap);
  auto& folders = runtime.Service<engine::AppFolders>();
  folders.saveFolder = saveDir;
  folders.cacheFolder = PrepareCache(DefaultCacheDir(), cacheLock);
  // Older versions cached beside the saves, where nothing ever cleaned it.
  if (folders.cacheFolder != folders.saveFolder / "cache") engine::CacheFolder::RemoveOld(folders.saveFolder / "cache");
  runtime.SetService<content::ui::SaveFailureNotice>(std::make_unique<content::ui::SaveFailureNotice>(preferences));
  runtime.SetService<engine::BackgroundSave>(std::make_unique<engine::BackgroundSave>(preferences));
  runtime.SetService<content::ui::PortraitNotice>(std::make_unique<content::ui::PortraitNotice>());
  if (!tools.Begin()) return Usage(tools.Error());

  if (!options.headless) return RunWindowed(options, runtime, tools);
  if (options.controls == "pc") runtime.Service<engine::Input>().SetControlScheme(engine::ControlScheme::Pc);
  runtime.LoadSceneNow(tools.StartScene());
  return RunHeadless(options, runtime, tools);
}

}  // namespace

int main(int argc, char** argv) {
  platform::UseOneHeapForAllThreads();
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "yoake: %s\nTry 'yoake --help'.\n", parsed.error.c_str());
    return kExitUsage;
  }
  const CommandLine& options = *parsed.options;
  if (options.help) return PrintAndExit(UsageText());
  if (options.version) {
    return PrintAndExit(std::string("yoake ") + YOAKE_VERSION + "\nCopyright 2026 Yoake Studio\n" +
                        "Licence: proprietary, all rights reserved\n");
  }
  if (options.seed) engine::Random::Seed(*options.seed);

  // The store outlives the runtime, whose scenes may still save while they are torn down.
  const std::string saveDir = options.saveDir.empty() ? DefaultSaveDir() : options.saveDir;
  engine::PreferenceStore preferences;
  engine::FolderLock lock;
  if (options.exportSave.size() || options.importSave.size()) {
    return RunSaveFileCommand(options, saveDir, preferences, lock);
  }
  const int code = Run(options, saveDir, preferences, lock);
  return code == kExitUsage ? code : SaveAtExit(preferences, code);
}
