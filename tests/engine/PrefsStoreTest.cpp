/*
 * Exercises the preference store against real temporary folders: values are set and saved, then a
 * second store opens the same folder, or the test reads the files directly, to see what reached
 * the disk. The recurring subject is the trio of prefs.json, its backup and the damaged copies
 * moved aside, and which of them a later Open uses. Failures come from a replaceable set of file
 * system calls, or from odd files planted where prefs.json belongs. Several tests also count log
 * entries, so the log is cleared right before the Open being measured. An owner's check has to be
 * set before Open, which applies it to what it reads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/prefs/BackgroundSave.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/FaultyFileSystemCalls.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::Log;
using engine::PreferenceStore;
using Step = testsupport::FaultyFileSystemCalls::Step;
namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Tests below expect an exact number of recent log entries, so each one starts from an empty
  // log.
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetMuted(false); }

  fs::path File() const { return folder.Path() / "prefs.json"; }
  // Binary mode keeps the bytes as given, which the byte-for-byte comparisons of damaged files
  // rely on. The stream closes on return, so the text is on its way to a reader before any store
  // opens the folder.
  void WriteFile(const fs::path& path, const std::string& text) const {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  std::string Read(const fs::path& path) const { return engine::ReadFile(path.string()); }

  // GoogleTest builds a new fixture object for each test, so no test sees another's files.
  testsupport::TempDir folder;
};

TEST_F(PrefsStoreTest, SavedTextsComeBackInAFreshStoreAndDeletedKeysStayGone) {
  {
    PreferenceStore store;
    // Neither "nested" nor "save" exists yet, so Open has to create both levels.
    ASSERT_TRUE(store.Open(folder.Path() / "nested" / "save"));
    store.SetString("savedata", R"({"nightIndex":2,"graphicSetting":"Ultra"})");
    store.SetString("名前", "夜明け\n\"quoted\"");
    store.SetString("gone", "x");
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  // The first store is gone by now, so whatever this one returns came from the file.
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(folder.Path() / "nested" / "save"));
  EXPECT_EQ(reopened.GetString("savedata"), R"({"nightIndex":2,"graphicSetting":"Ultra"})");
  EXPECT_EQ(reopened.GetString("名前"), "夜明け\n\"quoted\"");
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_EQ(reopened.GetString("absent"), "");
  // Asked after GetString on purpose: reading an absent key gives an empty text and must not
  // create the key.
  EXPECT_FALSE(reopened.HasKey("absent"));
  // The very first Open found no prefs.json and no backup, and that counts as a normal first
  // start, not as something to log.
  EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(PrefsStoreTest, SaveReplacesTheFileWholeAndKeepsThePreviousRecordAsTheBackup) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  store.SetString("a", "1");
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(store.BackupPath())) << "no earlier record to keep";
  store.SetString("a", "2");
  ASSERT_TRUE(store.Save());
  store.SetString("a", "3");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(nlohmann::json::parse(Read(File())), nlohmann::json({{"a", "3"}}));
  // After saving 1, 2 and 3 the backup holds 2: each save moves the record it replaces into the
  // backup, so the 1 kept by the second save is itself replaced by the third.
  EXPECT_EQ(nlohmann::json::parse(Read(store.BackupPath())), nlohmann::json({{"a", "2"}}));
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"prefs.json", "prefs.json.bak"})) << "no temporary file is left";
}

TEST_F(PrefsStoreTest, AFailedSaveKeepsTheOldFileIsCountedLoggedOnceAndTriedAgainAtTheNextSave) {
  testsupport::FaultyFileSystemCalls calls;
  PreferenceStore store(calls);
  ASSERT_TRUE(store.Open(folder.Path()));
  store.SetString("a", "old");
  ASSERT_TRUE(store.Save());
  const std::string before = Read(File());

  // The fault stays in force until FailAt is called again, so both saves below fail.
  calls.FailAt(Step::Write, ENOSPC);
  store.SetString("a", "new");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(Read(File()), before);
  EXPECT_EQ(store.GetString("a"), "new");
  // Each failed attempt is counted, though the log gets a single entry for the pair.
  EXPECT_EQ(store.FailedSaves(), 2);
  EXPECT_TRUE(store.LastSaveFailed());
  EXPECT_NE(store.LastError().find("No space left on device"), std::string::npos) << store.LastError();
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].find("keeping preferences in memory until a save succeeds"), std::string::npos)
      << Log::Recent()[0];

  calls.FailAt(Step::None);
  // Nothing is set again before this save: the value that failed to reach the disk is still in
  // memory. Success clears LastSaveFailed, while FailedSaves is a running total and stays at 2.
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.LastSaveFailed());
  EXPECT_EQ(store.FailedSaves(), 2);
  EXPECT_NE(Read(File()).find("new"), std::string::npos);
}

TEST_F(PrefsStoreTest, GoingToTheBackgroundTriesAFailedSaveAgainAndWritesNothingOtherwise) {
  testsupport::FaultyFileSystemCalls calls;
  PreferenceStore store(calls);
  ASSERT_TRUE(store.Open(folder.Path()));
  engine::Runtime runtime;
  // BackgroundSave is built on the store, which is declared before the runtime and therefore
  // outlives it.
  runtime.SetService<engine::BackgroundSave>(std::make_unique<engine::BackgroundSave>(store));
  testsupport::ScriptedInput device;
  runtime.Service<engine::Input>().AddSource(&device);
  // Focus is lost for two steps and regained for one. The test never calls Save in here, so any
  // write comes from the runtime reacting to the focus.
  const auto leaveAndComeBack = [&] {
    device.next.focused = false;
    runtime.Step(1.0f / 60);
    runtime.Step(1.0f / 60);
    device.next.focused = true;
    runtime.Step(1.0f / 60);
  };

  store.SetString("a", "kept");
  ASSERT_TRUE(store.Save());
  // With file creation failing, an attempted save would raise the failure count, so a count still
  // at 0 shows that none was attempted.
  calls.FailAt(Step::Create, ENOSPC);
  leaveAndComeBack();
  EXPECT_EQ(store.FailedSaves(), 0) << "nothing was left unsaved, so nothing is written";

  store.SetString("a", "only in memory");
  EXPECT_FALSE(store.Save());
  // The disk works again but Save is not called, so the text can reach the file through the focus
  // change alone.
  calls.FailAt(Step::None);
  leaveAndComeBack();
  EXPECT_FALSE(store.LastSaveFailed());
  EXPECT_NE(Read(File()).find("only in memory"), std::string::npos);
}

// A folder that lasts only after a step of its own (a browser's IndexedDB): the step follows each save that
// reached the folder and none that did not, and when it fails the save counts as failed and is tried again.
TEST_F(PrefsStoreTest, TheStepThatMakesASaveLastFollowsEachWrittenSaveAndItsFailureCountsAsAFailedSave) {
  testsupport::FaultyFileSystemCalls calls;
  PreferenceStore store(calls);
  ASSERT_TRUE(store.Open(folder.Path()));
  int steps = 0;
  store.SetAfterSave([&] { ++steps; });
  store.SetString("a", "1");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(steps, 1);

  // No value changed since the last save, yet Save is expected to fail: it writes whenever it is
  // called, changed or not.
  calls.FailAt(Step::Write, EIO);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(steps, 1);
  calls.FailAt(Step::None);

  ASSERT_TRUE(store.Save());
  EXPECT_EQ(steps, 2);
  // The save itself had succeeded and its after-save step had run; this report comes later and
  // turns it into a failure. The total of 2 is the earlier write error plus this one.
  store.ReportUnsaved("IndexedDB did not keep the save: QuotaExceededError");
  EXPECT_EQ(store.FailedSaves(), 2);
  EXPECT_TRUE(store.LastSaveFailed());
  EXPECT_EQ(store.LastError(), "IndexedDB did not keep the save: QuotaExceededError");
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.LastSaveFailed());
  EXPECT_EQ(steps, 3);
}

// An imported prefs.json replaces every value, keys the import lacks included, and the save before it
// becomes the backup.
TEST_F(PrefsStoreTest, ReplacingEveryValueDropsTheOldKeysAndKeepsTheOldSaveAsTheBackup) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  store.SetString("savedata", "old");
  store.SetString("settings", "kept?");
  ASSERT_TRUE(store.Save());
  std::string damage;
  auto imported = PreferenceStore::Parse(R"({"savedata":"imported"})", damage);
  ASSERT_TRUE(imported) << damage;
  // This changes the values in memory; the folder still holds the old record until the Save below,
  // which is what turns that record into the backup.
  store.ReplaceAll(std::move(*imported));
  ASSERT_TRUE(store.Save());

  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(folder.Path()));
  EXPECT_EQ(reopened.GetString("savedata"), "imported");
  EXPECT_FALSE(reopened.HasKey("settings"));
  EXPECT_NE(Read(folder.Path() / "prefs.json.bak").find("old"), std::string::npos);
}

TEST_F(PrefsStoreTest, ANeverOpenedStoreIsMemoryOnlyByDesignAndCountsNoFailure) {
  PreferenceStore store;
  store.SetString("k", "v");
  // Save returns false here without counting a failure, because no folder was ever asked for.
  // After an Open that failed, the same call does count, as the next test shows.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(store.FailedSaves(), 0);
  EXPECT_FALSE(store.LastSaveFailed());
}

TEST_F(PrefsStoreTest, AFolderThatCannotBeMadeLeavesAWorkingStoreInMemory) {
  // A plain file stands where a parent folder is needed, so the folder cannot be created.
  WriteFile(folder.Path() / "plain-file", "not a folder");
  PreferenceStore store;
  EXPECT_FALSE(store.Open(folder.Path() / "plain-file" / "save"));
  EXPECT_FALSE(store.Persistent());
  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.LastSaveFailed()) << "the progress is not on disk";
  EXPECT_EQ(store.FailedSaves(), 1);
  // The failed Open and the failed Save share one log entry.
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].find("keeping preferences in memory only"), std::string::npos) << Log::Recent()[0];
}

TEST_F(PrefsStoreTest, ADamagedFileIsMovedAsideUntouchedAndTheStoreStartsEmpty) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"savedata\": \"cut off"},
      {"empty file", ""},
      {"an array", R"(["savedata"])"},
      {"a number inside", R"({"savedata": "x", "count": 3})"},
      {"broken UTF-8", "{\"savedata\": \"\xff\xfe\"}"},
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    // A folder of its own for each case, so every damaged file gets the number 1.
    testsupport::TempDir here;
    const fs::path file = here.Path() / "prefs.json";
    WriteFile(file, damaged.text);
    Log::ClearRecent();

    PreferenceStore store;
    // Open still succeeds: damaged content costs the values, not the use of the folder, as the
    // save further down confirms.
    EXPECT_TRUE(store.Open(here.Path()));
    // This holds even for the case with a number inside, where "savedata" is a proper string: one
    // value of the wrong type refuses the whole file.
    EXPECT_FALSE(store.HasKey("savedata"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Read(here.Path() / "prefs.json.damaged-1"), damaged.text);
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent()[0].find("moved it to prefs.json.damaged-1"), std::string::npos) << Log::Recent()[0];

    store.SetString("savedata", "{}");
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened;
    reopened.Open(here.Path());
    EXPECT_EQ(reopened.GetString("savedata"), "{}");
  }
}

TEST_F(PrefsStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstBackup) {
  WriteFile(File(), "first damage");
  // The unnamed store lives for this statement alone, which is enough for Open to move the file
  // aside. The second time, the name ending in 1 is taken and the next number is used.
  PreferenceStore().Open(folder.Path());
  WriteFile(File(), "second damage");
  PreferenceStore().Open(folder.Path());
  EXPECT_EQ(Read(folder.Path() / "prefs.json.damaged-1"), "first damage");
  EXPECT_EQ(Read(folder.Path() / "prefs.json.damaged-2"), "second damage");
}

TEST_F(PrefsStoreTest, ADamagedFileIsReplacedByTheLastGoodCopyAndStillMovedAside) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(folder.Path()));
    store.SetString("savedata", "night 2");
    ASSERT_TRUE(store.Save());
    store.SetString("savedata", "night 3");
    ASSERT_TRUE(store.Save());
  }
  WriteFile(File(), "{\"savedata\": \"night 3\\ud800\"}");
  Log::ClearRecent();
  PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  EXPECT_EQ(store.GetString("savedata"), "night 2");
  EXPECT_EQ(Read(folder.Path() / "prefs.json.damaged-1"), "{\"savedata\": \"night 3\\ud800\"}");
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].find("was damaged (not JSON); moved it to prefs.json.damaged-1 and restored the last "
                                  "good copy from prefs.json.bak"),
            std::string::npos)
      << Log::Recent()[0];
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(folder.Path()));
  EXPECT_EQ(reopened.GetString("savedata"), "night 2") << "prefs.json is written back at once";
  // A second damaged file would mean that the reopening store had found prefs.json unusable again.
  EXPECT_FALSE(fs::exists(folder.Path() / "prefs.json.damaged-2"));
}

TEST_F(PrefsStoreTest, WithTheBackupDamagedTooTheStoreStartsEmpty) {
  WriteFile(File(), "cut off");
  // Valid JSON, but an array and not an object, so it is refused as a backup too.
  WriteFile(folder.Path() / "prefs.json.bak", "[]");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  EXPECT_FALSE(store.HasKey("savedata"));
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].find("starting with empty preferences"), std::string::npos) << Log::Recent()[0];
}

// Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends, so
// the kind of file has to be settled before its content is read. Two saves beforehand put "good"
// into the backup, which each case must bring back.
TEST_F(PrefsStoreTest, OnlyARegularFileUnderTheCapIsReadAndAnythingElseIsMovedAsideWithoutAHang) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* damage;
  } cases[] = {
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "not a regular file"},
      {"a FIFO with no writer", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
       "not a regular file"},
      {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "not a regular file"},
      {"a huge file",
       [](const fs::path& at) {
         // The file must exist before it can be resized. Braces matter here: with parentheses the
         // statement would declare a variable named "at" instead of creating the file.
         std::ofstream{at};
         fs::resize_file(at, 64 * 1024 * 1024);
       },
       "larger than 1 MiB"},
  };
  for (const auto& odd : cases) {
    SCOPED_TRACE(odd.what);
    testsupport::TempDir here;
    {
      PreferenceStore first;
      ASSERT_TRUE(first.Open(here.Path()));
      first.SetString("savedata", "good");
      ASSERT_TRUE(first.Save());
      first.SetString("savedata", "newer");
      ASSERT_TRUE(first.Save());
    }
    // Making a folder, FIFO or link fails if the name is already taken.
    fs::remove(here.Path() / "prefs.json");
    odd.make(here.Path() / "prefs.json");
    Log::ClearRecent();
    PreferenceStore store;
    EXPECT_TRUE(store.Open(here.Path()));
    EXPECT_EQ(store.GetString("savedata"), "good");
    // symlink_status looks at the entry itself, so a link moved aside is not followed to its
    // target.
    EXPECT_TRUE(fs::exists(fs::symlink_status(here.Path() / "prefs.json.damaged-1")));
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent()[0].find(odd.damage), std::string::npos) << Log::Recent()[0];
  }
}

TEST_F(PrefsStoreTest, OpeningRemovesTheTemporaryFilesACrashLeft) {
  WriteFile(folder.Path() / "prefs.json.tmp-k1ll3d00", "{\"savedata\": \"half");
  WriteFile(folder.Path() / "prefs.json.bak.tmp-k1ll3d01", "{");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.Path()));
  // The half-written text is dropped, not adopted, and opening a folder without a record writes no
  // file of its own.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// The owner's check of these tests: a store is usable once it holds a "savedata" that is a JSON object.
std::string NeedsRecord(const PreferenceStore::Values& values) {
  const auto it = values.find("savedata");
  if (it == values.end()) return "no savedata";
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with a brace: "{good}" passes, "cut" does not. An empty answer accepts the values; any
  // other is the reason that appears in the log.
  return it->second.rfind("{", 0) == 0 ? "" : "savedata is not a record";
}

// A folder whose backup holds the good record "good" and whose prefs.json is about to be replaced.
void SaveGoodThenNewer(const fs::path& folder) {
  PreferenceStore first;
  first.SetCheck(NeedsRecord);
  ASSERT_TRUE(first.Open(folder));
  first.SetString("savedata", "{good}");
  ASSERT_TRUE(first.Save());
  first.SetString("savedata", "{newer}");
  ASSERT_TRUE(first.Save());
}

std::string OpenAndRead(const fs::path& folder) {
  PreferenceStore store;
  store.SetCheck(NeedsRecord);
  // The result is ignored because the value read afterwards is what the callers judge. Opening may
  // repair the folder, so files are best inspected before this is called.
  store.Open(folder);
  return store.GetString("savedata");
}

TEST_F(PrefsStoreTest, WheneverPrefsJsonCannotBeUsedTheBackupIsReadAndNeverOverwrittenByWhatFailed) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* logged;
  } cases[] = {
      {"missing", [](const fs::path&) {}, "is missing"},
      {"a link loop", [](const fs::path& at) { fs::create_symlink(at.filename(), at); }, "could not be used"},
      {"a member twice", [](const fs::path& at) { std::ofstream(at) << R"({"savedata": "{a}", "savedata": "{b}"})"; },
       "appears twice"},
      {"nested too deep",
       [](const fs::path& at) {
         // The hundred brackets are all closed again, so the text is well-formed and its depth is
         // the sole reason to refuse it.
         std::ofstream(at) << R"({"savedata": )" << std::string(100, '[') << std::string(100, ']') << "}";
       },
       "nested deeper"},
      {"the record absent", [](const fs::path& at) { std::ofstream(at) << R"({"settings": "{}"})"; }, "no savedata"},
      {"the record not one", [](const fs::path& at) { std::ofstream(at) << R"({"savedata": "cut"})"; },
       "savedata is not a record"},
  };
  for (const auto& unusable : cases) {
    SCOPED_TRACE(unusable.what);
    testsupport::TempDir here;
    SaveGoodThenNewer(here.Path());
    fs::remove(here.Path() / "prefs.json");
    unusable.make(here.Path() / "prefs.json");
    Log::ClearRecent();
    {
      PreferenceStore store;
      store.SetCheck(NeedsRecord);
      EXPECT_TRUE(store.Open(here.Path()));
      EXPECT_EQ(store.GetString("savedata"), "{good}");
      ASSERT_EQ(Log::Recent().size(), 1u);
      EXPECT_NE(Log::Recent()[0].find(unusable.logged), std::string::npos) << Log::Recent()[0];
      EXPECT_NE(Log::Recent()[0].find("restored the last good copy"), std::string::npos) << Log::Recent()[0];
      store.SetString("savedata", "{later}");
      ASSERT_TRUE(store.Save());
    }
    // Restoring made prefs.json "{good}" again, so saving "{later}" moves "{good}" into the
    // backup. Had the unusable file been treated as the previous record, it would be here instead.
    EXPECT_EQ(nlohmann::json::parse(Read(here.Path() / "prefs.json.bak"))["savedata"], "{good}");
    EXPECT_EQ(OpenAndRead(here.Path()), "{later}");
    // In the missing case there was nothing to move aside. The looping link points at the name
    // prefs.json, which exists again by now, hence the look at the link itself.
    if (std::string(unusable.what) != "missing") {
      EXPECT_TRUE(fs::exists(fs::symlink_status(here.Path() / "prefs.json.damaged-1"))) << "kept, not deleted";
    }
  }
}

TEST_F(PrefsStoreTest, ValuesTheCheckRefusesArePlayedOnWithoutABackupButNeverBecomeOne) {
  WriteFile(File(), R"({"savedata": "cut"})");
  PreferenceStore store;
  store.SetCheck(NeedsRecord);
  ASSERT_TRUE(store.Open(folder.Path()));
  EXPECT_EQ(store.GetString("savedata"), "cut") << "the owner repairs what it can";
  EXPECT_EQ(Read(File()), R"({"savedata": "cut"})") << "left in place until a save";
  store.SetString("savedata", "{repaired}");
  ASSERT_TRUE(store.Save());
  // The save replaced a file that the check had refused, so no backup is made from it.
  // "{repaired}" passes the check and becomes the backup at the following save.
  EXPECT_FALSE(fs::exists(store.BackupPath())) << "the refused text is no good copy";
  store.SetString("savedata", "{next}");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(nlohmann::json::parse(Read(store.BackupPath()))["savedata"], "{repaired}");
}

TEST_F(PrefsStoreTest, AKillAtAnyStepOfARepairOrASaveLeavesAFolderWhoseNextStartFindsAGoodRecord) {
  // Every call after the first few fails, as if the game was killed there; the disk is what a kill leaves.
  for (const bool repair : {true, false}) {
    SCOPED_TRACE(repair ? "repairing a damaged prefs.json" : "saving over a good one");
    bool finished = false;
    // Each round allows one more call than the last, so the kill falls at every step in turn,
    // until a round completes without being stopped.
    for (int calls = 0; !finished; ++calls) {
      SCOPED_TRACE("killed after " + std::to_string(calls) + " calls");
      // Ends the loop if no round ever completes.
      ASSERT_LT(calls, 50);
      testsupport::TempDir here;
      SaveGoodThenNewer(here.Path());
      if (repair) WriteFile(here.Path() / "prefs.json", R"({"savedata": "{cut)");
      testsupport::FaultyFileSystemCalls dying;
      // The folder was prepared with ordinary calls, so the allowance is spent by the dying store
      // alone.
      dying.StopAfter(calls);
      {
        PreferenceStore store(dying);
        store.SetCheck(NeedsRecord);
        store.Open(here.Path());
        if (!repair) {
          store.SetString("savedata", "{latest}");
          store.Save();
        }
      }
      finished = !dying.Stopped();
      const std::string found = OpenAndRead(here.Path());
      // In a repair prefs.json is already cut, so the backup's "{good}" is the one record left. In
      // a save, either the old or the new record may be found, depending on whether the kill came
      // before the replacement; falling back to "{good}" would lose a save and fails the test.
      const std::set<std::string> good =
          repair ? std::set<std::string>{"{good}"} : std::set<std::string>{"{newer}", "{latest}"};
      EXPECT_TRUE(good.count(found)) << found;
      if (finished) {
        // The uninterrupted round has to reach the full result: the restored backup, or the new
        // record and no longer the old one.
        EXPECT_EQ(found, repair ? "{good}" : "{latest}");
      }
    }
  }
}

}  // namespace
