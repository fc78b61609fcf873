#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/RunTools.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"

// What one run of the game holds from a checked command line to its exit: the save folder's lock and
// store, the runtime with its scenes and services, and the run's tools (script, replay, bot, dump).
class GameRun {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailure = 1;
  static constexpr int kExitUsage = 2;

  GameRun(CommandLine options, std::string saveDir);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Checks every argument, then takes the save folder and loads the progress. Nothing when the run can
  // go on; else the exit code, with the message already printed.
  std::optional<int> Prepare();
  // Ends the run: the runtime and its scenes go, then the last save is tried once more. The exit code,
  // made a failure when the progress never reached the disk.
  int Exit(int code);

  const CommandLine& Options() const { return options_; }
  engine::Runtime& Runtime() { return *runtime_; }
  RunTools& Tools() { return *tools_; }
  engine::PreferenceStore& Preferences() { return preferences_; }

 private:
  CommandLine options_;
  std::string saveDir_;
  // Declared first, so it outlives the runtime, whose scenes may still save while they are torn down.
  engine::PreferenceStore preferences_;
  engine::FolderLock lock_;
  // Held while the game may write the cache, so that another game's start leaves its temporaries alone.
  engine::FolderLock cacheLock_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<RunTools> tools_;
};
