#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Text.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/SaveDataFormat.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A new game over a save at the fourth night: the title's warning, then the reset is saved at once.
constexpr const char* kNewGameScript =
    "at 4.3 tap Canvas/buttons/newGame\n"
    "+0.1 tap Canvas/continueWarining/yes\n"
    "+0.1 quit\n";

// The file holds a whole record exactly as the game writes it: strict JSON all through, all 13 members.
std::string WholeRecordIn(const fs::path& file) {
  bool ok = false;
  const std::string text = engine::ReadFile(file.string(), &ok);
  if (!ok) return "unreadable";
  std::string damage;
  const auto values = engine::PreferenceStore::Parse(text, damage);
  if (!values) return "damaged: " + damage;
  const auto record = nlohmann::json::parse(values->at("savedata"), nullptr, false);
  if (!record.is_object() || record.size() != game::SaveDataFormat::kKeys.size()) return "not a whole record";
  return record.dump();
}

int TemporaryFilesIn(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".tmp") != std::string::npos) ++count;
  }
  return count;
}

TEST(Crash, AKillAtAnyMomentAroundASaveLeavesTheOldOrTheNewWholeRecord) {
  testsupport::TempDir folder;
  const e2e::GameRun game(folder.Path());
  std::ofstream(game.File("new-game.txt")) << kNewGameScript;
  const std::vector<std::string> args{"--script", game.File("new-game.txt").string(), "--seconds", "10"};
  const fs::path file = game.SaveFolder() / engine::PreferenceStore::kFileName;

  // One whole run: the records before and after, and how long a run takes to its save.
  game.SaveProgress(3, true);
  const std::string before = WholeRecordIn(file);
  const Clock::time_point started = Clock::now();
  ASSERT_EQ(game.Run(args).exitCode, 0);
  const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
  const std::string after = WholeRecordIn(file);
  ASSERT_NE(before, after);

  // The save comes a few frames before the end of the run; the kills fall on the last part of it.
  std::mt19937 random(20261225);
  std::uniform_int_distribution<long> delay(runTime.count() * 6 / 10, runTime.count());
  constexpr int kTrials = 24;
  int old = 0;
  int leftovers = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    game.SaveProgress(3, true);
    const pid_t pid = game.Start(args);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    game.Wait(pid);
    const std::string left = WholeRecordIn(file);
    EXPECT_TRUE(left == before || left == after) << left;
    old += left == before;
    const fs::path backup = game.SaveFolder() / engine::PreferenceStore::kBackupFileName;
    if (fs::exists(backup)) {
      const std::string kept = WholeRecordIn(backup);
      EXPECT_TRUE(kept == before || kept == after) << kept;
    }
    leftovers += TemporaryFilesIn(game.SaveFolder());
  }
  RecordProperty("killedBeforeTheSave", old);
  RecordProperty("temporaryFilesLeft", leftovers);

  // The next start clears what the kills left and is not kept out by a dead game's lock.
  const e2e::RunResult next = game.Run({"--frames", "2"});
  EXPECT_EQ(next.exitCode, 0);
  EXPECT_EQ(TemporaryFilesIn(game.SaveFolder()), 0);
}

}  // namespace
