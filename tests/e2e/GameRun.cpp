/*
 * Starts the game's binary as a child process in a folder of its own and gathers what it leaves
 * behind. Start builds the arguments and environment and sends both output streams to files in
 * that folder; Wait reaps the process and reads those files into a RunResult, which the line
 * queries then search. SaveProgress prepares a save through the game's own store before a run, and
 * SavedRecord reads it back afterwards. Each Start empties the same two output files, so runs of
 * one GameRun must not overlap: wait for one before starting the next.
 */
#include "tests/e2e/GameRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/FreshProgress.h"

extern char** environ;

namespace e2e {

namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// rfind from position 0 can match at the very start alone, so a line with "bot: " further in
// counts as the game's own.
bool IsBot(const std::string& line) { return line.rfind("bot: ", 0) == 0; }

}  // namespace

std::vector<std::string> RunResult::BotLines() const {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (IsBot(line)) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> RunResult::GameLines() const {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (!IsBot(line)) lines.push_back(line);
  }
  return lines;
}

// The search resumes just past each match, so a line wanted twice must be logged twice: a log of
// a, b, a satisfies {a, a} but not {b, b}. An empty list holds for any log.
bool RunResult::InOrder(const std::vector<std::string>& lines) const {
  auto at = log.begin();
  for (const std::string& wanted : lines) {
    at = std::find(at, log.end(), wanted);
    if (at == log.end()) return false;
    ++at;
  }
  return true;
}

bool RunResult::Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

// saveFolder_ is built from the member folder_, not from the moved-from parameter; this relies on
// folder_ being declared first in the class.
GameRun::GameRun(std::filesystem::path folder) : folder_(std::move(folder)), saveFolder_(folder_ / "save") {
  std::filesystem::create_directories(saveFolder_);
}

void GameRun::SaveProgress(int nightIndex, bool metStrangeGuy) const {
  SaveProgress(Progress{.nightIndex = nightIndex, .metStrangeGuy = metStrangeGuy});
}

// The store's fields are static, so this changes state shared by the whole test process. The
// preferences are a local object, which is why the store is switched to memory preferences at the
// end, before that object is destroyed.
void GameRun::SaveProgress(const Progress& progress) const {
  using Store = game::CrossScenesInformation;
  const testsupport::FreshProgress fresh;
  engine::PreferenceStore preferences;
  preferences.Open(saveFolder_);
  Store::UsePreferences(preferences);
  Store::InitGame();
  Store::nightIndex = progress.nightIndex;
  Store::metStrangeGuy = progress.metStrangeGuy;
  Store::metTrapper = progress.metTrapper;
  Store::metHanged = progress.metHanged;
  Store::cleared = progress.cleared;
  Store::S3_maxScore = progress.S3_maxScore;
  Store::Save();
  // A player this far has long done the first start's brightness check.
  Store::settings.brightnessChecked = true;
  Store::SaveSettings();
  Store::UseMemoryPreferences();
}

nlohmann::json GameRun::SavedRecord() const {
  engine::PreferenceStore preferences;
  preferences.Open(saveFolder_);
  const std::string text = preferences.GetString(game::CrossScenesInformation::saveName);
  // With exceptions turned off, malformed text yields a discarded value instead of throwing; an
  // empty string yields null.
  return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
}

std::string GameRun::SavedFileText() const { return ReadText(saveFolder_ / engine::PreferenceStore::kFileName); }

pid_t GameRun::Start(const std::vector<std::string>& args) const {
  std::vector<std::string> all{YOAKE_BINARY, "--headless", "--save-dir", saveFolder_.string()};
  all.insert(all.end(), args.begin(), args.end());
  // These pointers lead into the strings of all, so that vector must be complete before the loop
  // and outlive the spawn. The closing null marks the end of the list. The environment below
  // follows the same rule.
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string outPath = (folder_ / "stdout.txt").string();
  const std::string errPath = (folder_ / "stderr.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // The run's cache beside its saves, never the tester's own.
  std::vector<std::string> variables{"XDG_CACHE_HOME=" + (folder_ / "cache-home").string()};
  // The inherited XDG_CACHE_HOME is left out, since a second entry of that name would make it
  // uncertain which one the child sees.
  for (char** variable = environ; *variable; ++variable) {
    if (std::string_view(*variable).rfind("XDG_CACHE_HOME=", 0) != 0) variables.emplace_back(*variable);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  // posix_spawn returns an error number instead of setting errno, and takes argv[0] as a path
  // without searching PATH.
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  return spawned == 0 ? pid : -1;
}

RunResult GameRun::Wait(pid_t pid) const {
  RunResult result;
  // A failed start must not reach waitpid, where -1 means any child and could reap another run.
  // The result keeps its exit code of -1.
  if (pid <= 0) return result;
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = ReadText(folder_ / "stdout.txt");
  std::istringstream err(ReadText(folder_ / "stderr.txt"));
  for (std::string line; std::getline(err, line);) result.log.push_back(line);
  return result;
}

RunResult GameRun::Run(const std::vector<std::string>& args) const { return Wait(Start(args)); }

nlohmann::json ReadJson(const std::filesystem::path& file) {
  return nlohmann::json::parse(ReadText(file), nullptr, false);
}

}  // namespace e2e
