#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

// What one run of the game's binary left behind.
struct RunResult {
  int exitCode = -1;
  std::vector<std::string> log;  // standard error, line by line
  std::string out;
  // The lines of the log in order, those of the bot or the game's own.
  std::vector<std::string> BotLines() const;
  std::vector<std::string> GameLines() const;
  // The lines appear in this order, others between them allowed.
  bool InOrder(const std::vector<std::string>& lines) const;
  bool Has(const std::string& line) const;
};

// Runs the built game headless in a save folder of its own, as a player's machine would.
class GameRun {
 public:
  explicit GameRun(std::filesystem::path folder);
  const std::filesystem::path& SaveFolder() const { return saveFolder_; }
  // The run's cache folder: its XDG_CACHE_HOME is a folder of its own.
  std::filesystem::path CacheFolder() const { return folder_ / "cache-home" / "yoake"; }
  std::filesystem::path File(const std::string& name) const { return folder_ / name; }

  // A saved record (and the settings beside it) as the game would have written them on reaching this night.
  void SaveProgress(int nightIndex, bool metStrangeGuy) const;
  struct Progress {
    int nightIndex = 0;
    bool metStrangeGuy = false;
    bool metTrapper = false;
    bool metHanged = false;
    bool cleared = false;
    int S3_maxScore = 0;
  };
  void SaveProgress(const Progress& progress) const;
  // The saved record, or null when there is none.
  nlohmann::json SavedRecord() const;
  std::string SavedFileText() const;

  // The binary with --headless --save-dir and these arguments.
  RunResult Run(const std::vector<std::string>& args) const;
  // The same without waiting: the process id, or -1 when it could not be started.
  pid_t Start(const std::vector<std::string>& args) const;
  // Waits for a started run to end; a run killed by a signal has exit code -1.
  RunResult Wait(pid_t pid) const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path saveFolder_;
};

nlohmann::json ReadJson(const std::filesystem::path& file);

}  // namespace e2e
