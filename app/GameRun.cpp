#include "app/GameRun.h"

#include <cstdio>
#include <utility>

#include "content/Scenes.h"
#include "content/ui/PortraitNotice.h"
#include "content/ui/SaveFailureNotice.h"
#include "engine/core/Log.h"
#include "engine/files/CacheFolder.h"
#include "engine/prefs/BackgroundSave.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/AppFolders.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

constexpr const char* kSceneNames = "Title, NightStart, Game, Ending";

int Usage(const std::string& message) {
  std::fprintf(stderr, "yoake: %s\n", message.c_str());
  return GameRun::kExitUsage;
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

}  // namespace

GameRun::GameRun(CommandLine options, std::string saveDir)
    : options_(std::move(options)), saveDir_(std::move(saveDir)), runtime_(std::make_unique<engine::Runtime>()) {}

GameRun::~GameRun() = default;

std::optional<int> GameRun::Prepare() {
  engine::Runtime& runtime = *runtime_;
  content::RegisterScenes(runtime.Scenes());
  // Every argument is checked before the save folder is touched.
  if (!runtime.Scenes().Has(options_.scene)) {
    return Usage("there is no scene '" + options_.scene + "' (" + kSceneNames + ")");
  }
  tools_ = std::make_unique<RunTools>(options_, runtime);
  if (!tools_->Error().empty()) return Usage(tools_->Error());
  if (!runtime.Scenes().Has(tools_->StartScene())) {
    return Usage("the recording '" + options_.replay + "' starts in the scene '" + tools_->StartScene() +
                 "', which does not exist (" + kSceneNames + ")");
  }

  std::string lockError;
  switch (lock_.Acquire(saveDir_, lockError)) {
    case engine::FolderLock::Result::Locked:
      break;
    case engine::FolderLock::Result::Busy:
      std::fprintf(stderr, "yoake: the game is already running with the save folder %s\n", saveDir_.c_str());
      return kExitFailure;
    case engine::FolderLock::Result::Unavailable:
      // Without the lock nothing keeps a second game from writing the same saves.
      std::fprintf(stderr, "yoake: cannot lock the save folder %s (%s); choose another with --save-dir\n",
                   saveDir_.c_str(), lockError.c_str());
      return kExitFailure;
  }
  preferences_.SetCheck(game::CrossScenesInformation::CheckPreferences);
  preferences_.Open(saveDir_);
  game::CrossScenesInformation::UsePreferences(preferences_);
  game::CrossScenesInformation::LoadAtLaunch();
  if (const int quality = game::CrossScenesInformation::settings.quality; quality >= 0) {
    runtime.Service<engine::QualitySettings>().SetLevel(quality);
  }
  runtime.Service<engine::QualitySettings>().SetTargetFrameRate(game::CrossScenesInformation::settings.frameCap);
  auto& folders = runtime.Service<engine::AppFolders>();
  folders.saveFolder = saveDir_;
  folders.cacheFolder = PrepareCache(DefaultCacheDir(), cacheLock_);
  // Older versions cached beside the saves, where nothing ever cleaned it.
  if (folders.cacheFolder != folders.saveFolder / "cache") engine::CacheFolder::RemoveOld(folders.saveFolder / "cache");
  runtime.SetService<content::ui::SaveFailureNotice>(std::make_unique<content::ui::SaveFailureNotice>(preferences_));
  runtime.SetService<engine::BackgroundSave>(std::make_unique<engine::BackgroundSave>(preferences_));
  runtime.SetService<content::ui::PortraitNotice>(std::make_unique<content::ui::PortraitNotice>());
  if (!tools_->Begin()) return Usage(tools_->Error());
  return std::nullopt;
}

int GameRun::Exit(int code) {
  tools_.reset();
  runtime_.reset();
  if (code == kExitUsage || !preferences_.LastSaveFailed()) return code;
  // The last save is tried once more; a run whose progress never reached the disk does not end as a success.
  if (preferences_.Save()) return code;
  std::fprintf(stderr, "yoake: the progress could not be saved in %s (%s)\n",
               preferences_.FilePath().parent_path().string().c_str(), preferences_.LastError().c_str());
  return code == kExitOk ? kExitFailure : code;
}
