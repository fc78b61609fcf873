/*
 * Moves a save between devices as text: Export returns prefs.json as it stands, and Import puts
 * such a text in place of the current save or refuses it with a reason. The fixture saves a known
 * player in a temporary folder, and the tests then point Store at a second folder or hand Import
 * bad input. An import must succeed as a whole or change nothing, so the refusal tests compare the
 * file, the preference values and the fields in memory with their state before.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/SaveDataFormat.h"
#include "game/progress/SaveTransfer.h"
#include "tests/support/FaultyFileSystemCalls.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::Log;
using Store = game::CrossScenesInformation;
using game::SaveTransfer;

// A player on the third night who has turned captions on, saved in a real folder.
class SaveTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
    Open(preferences);
    Store::InitGame();
    Store::nightIndex = 2;
    Store::metStrangeGuy = Store::metTrapper = true;
    Store::S3_maxScore = 7;
    Store::Save();
    // Settings are stored beside the progress record and have their own save call; Store::Save
    // above does not stand in for it.
    Store::settings.captions = true;
    Store::SaveSettings();
  }
  void TearDown() override {
    Store::UseMemoryPreferences();
    Store::settings = {};
    Log::SetMuted(false);
  }
  void Open(engine::PreferenceStore& store) {
    ASSERT_TRUE(store.Open(folder.Path()));
    Store::UsePreferences(store);
    Store::LoadAtLaunch();
  }
  std::string OnDisk() const { return engine::ReadFile((folder.Path() / "prefs.json").string()); }

  // Members are destroyed in reverse order, so preferences goes first, while the file calls it was
  // built with and its folder still exist.
  testsupport::TempDir folder;
  testsupport::FaultyFileSystemCalls calls;
  engine::PreferenceStore preferences{calls};
};

TEST_F(SaveTransferTest, AnExportedSaveImportedOnAFreshDeviceBringsBackTheSameProgressAndSettings) {
  const std::string exported = SaveTransfer::Export();
  ASSERT_EQ(exported, OnDisk()) << "the export is the save file as it stands";

  testsupport::TempDir otherDevice;
  engine::PreferenceStore fresh;
  ASSERT_TRUE(fresh.Open(otherDevice.Path()));
  Store::UsePreferences(fresh);
  // Gives the fresh device a save at night 0, which is what the backup check at the end looks for
  // after the import.
  Store::InitGame();
  Store::settings = {};
  std::string refusal;
  ASSERT_TRUE(SaveTransfer::Import(exported, refusal)) << refusal;
  EXPECT_EQ(Store::nightIndex, 2);
  EXPECT_TRUE(Store::metTrapper);
  EXPECT_FALSE(Store::metHanged);
  EXPECT_EQ(Store::S3_maxScore, 7);
  EXPECT_TRUE(Store::settings.captions);
  EXPECT_EQ(engine::ReadFile((otherDevice.Path() / "prefs.json").string()), exported);
  // The record is a string inside JSON, so its quotes are escaped in the file. The search text
  // therefore has a backslash before the closing quote of the key.
  EXPECT_NE(engine::ReadFile((otherDevice.Path() / "prefs.json.bak").string()).find("\"nightIndex\\\":0"),
            std::string::npos)
      << "the save that was replaced stays as the backup";
}

TEST_F(SaveTransferTest, NothingToExportBeforeAnyProgressIsSaved) {
  testsupport::TempDir empty;
  engine::PreferenceStore fresh;
  ASSERT_TRUE(fresh.Open(empty.Path()));
  Store::UsePreferences(fresh);
  EXPECT_EQ(SaveTransfer::Export(), "");
}

TEST_F(SaveTransferTest, ADamagedSaveIsRefusedWithItsReasonAndChangesNothing) {
  std::string record = game::SaveDataFormat::Write(Store::FirstRunDefaults());
  // dump quotes and escapes the record as a JSON string. extra is pasted in as it is before the
  // closing brace, so it has to bring its own leading comma.
  auto prefs = [](const std::string& savedata, const std::string& extra = "") {
    return "{\"savedata\":" + nlohmann::json(savedata).dump() + extra + "}";
  };
  // Import is stricter than Load: a night of 12 is refused here, whereas Load moves a night of 9
  // to 4. In the last case the padding alone is 1 MiB, so the text around it takes the file over
  // the limit. Each reason is matched as part of the refusal.
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"an empty file", "", "not JSON"},
      {"a picture renamed", "\x89PNG\r\n", "not JSON"},
      {"a JSON list", "[1,2]", "not a JSON object"},
      {"a value that is not a text", R"({"savedata":{"nightIndex":1}})", "is not a text"},
      {"another game's preferences", R"({"volume":"0.5"})", "no saved progress"},
      {"a record that is not an object", prefs("[]"), "not a JSON object"},
      {"a record cut short", prefs(record.substr(0, record.size() / 2)), "cut or garbled"},
      {"a record without members", prefs(R"({"nightIndex":4})"), "lacks or mistypes contrast"},
      {"a mistyped member", prefs(engine::RegexReplace(record, "\"cleared\":false", "\"cleared\":\"yes\"")),
       "lacks or mistypes cleared"},
      {"a night that does not exist", prefs(engine::RegexReplace(record, "\"nightIndex\":0", "\"nightIndex\":12")),
       "out-of-range nightIndex"},
      {"settings that are not a record", prefs(record, R"(,"settings":"on")"), "settings are not a JSON object"},
      {"a file over the size cap", prefs(record, ",\"pad\":\"" + std::string(1024 * 1024, 'x') + "\""),
       "larger than 1 MiB"},
  };
  const std::string before = OnDisk();
  const engine::PreferenceStore::Values held = preferences.All();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string refusal;
    EXPECT_FALSE(SaveTransfer::Import(c.text, refusal));
    EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(preferences.All(), held);
    EXPECT_EQ(Store::nightIndex, 2);
    EXPECT_TRUE(Store::settings.captions);
  }
}

TEST_F(SaveTransferTest, AnImportThatCannotBeWrittenLeavesTheOldSaveInMemoryAndOnDisk) {
  testsupport::TempDir otherDevice;
  engine::PreferenceStore other;
  ASSERT_TRUE(other.Open(otherDevice.Path()));
  Store::UsePreferences(other);
  Store::InitGame();
  const std::string firstNight = SaveTransfer::Export();

  Store::UsePreferences(preferences);
  // InitGame on the other device set the shared fields to night 0. Loading again brings back night
  // 2, the state the failed import has to leave alone.
  Store::LoadAtLaunch();
  const std::string before = OnDisk();
  const engine::PreferenceStore::Values held = preferences.All();
  // Armed just before the import, so the writes that prepared the save were not affected.
  calls.FailAt(testsupport::FaultyFileSystemCalls::Step::Write, ENOSPC);
  std::string refusal;
  EXPECT_FALSE(SaveTransfer::Import(firstNight, refusal));
  // The system's own text for ENOSPC has to reach the player's refusal message.
  EXPECT_NE(refusal.find("No space left on device"), std::string::npos) << refusal;
  EXPECT_EQ(OnDisk(), before);
  EXPECT_EQ(preferences.All(), held);
  EXPECT_EQ(Store::nightIndex, 2);
}

}  // namespace
