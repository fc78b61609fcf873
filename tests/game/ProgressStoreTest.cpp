/*
 * Drives the static fields of Store through resets, saves and loads, and checks both the values
 * left in memory and the exact text stored under "savedata". Saved and Assign copy between those
 * fields and a plain record, so a test can put memory and storage out of step and see which one a
 * call changed. The fields outlive a test, so the fixture and the on-disk tests point Store at a
 * preference store of their own and switch it back to memory before that store is destroyed. The
 * on-disk tests go on to prefs.json and its backup, and the last test reads player settings from
 * text alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/SaveDataFormat.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::Log;
using Store = game::CrossScenesInformation;

// The three literals join into one line without spaces. Tests compare it as text, so a change in
// key order, spacing or number form (1.0 written as 1) fails even if the JSON means the same.
const std::string kFirstRunText =
    R"({"nightIndex":0,"contrast":1.0,"sensi":10.0,"graphicSetting":"Ultra","remainContinue":2,)"
    R"("transparency":1.0,"showFPS":false,"UIfade":true,"metStrangeGuy":false,"metTrapper":false,)"
    R"("metHanged":false,"cleared":false,"S3_maxScore":0})";

// The store's saved fields under the record's names.
game::TemporarySaveData Saved() {
  // The values are matched by position, so this order has to follow the member order of
  // TemporarySaveData. Two neighbouring bools in the wrong order would still compile.
  return {Store::nightIndex,     Store::contrast, Store::sensi,      Store::graphicSetting, Store::remainContinue,
          Store::UItransparency, Store::showFPS,  Store::UIfade,     Store::metStrangeGuy,  Store::metTrapper,
          Store::metHanged,      Store::cleared,  Store::S3_maxScore};
}

// Floats are compared exactly, so a value that goes through text has to come back as the same
// float. A field added to the record needs a line here, in Saved and in Assign, or these tests
// will not notice it.
void ExpectSame(const game::TemporarySaveData& actual, const game::TemporarySaveData& expected) {
  EXPECT_EQ(actual.nightIndex, expected.nightIndex);
  EXPECT_EQ(actual.contrast, expected.contrast);
  EXPECT_EQ(actual.sensi, expected.sensi);
  EXPECT_EQ(actual.graphicSetting, expected.graphicSetting);
  EXPECT_EQ(actual.remainContinue, expected.remainContinue);
  EXPECT_EQ(actual.transparency, expected.transparency);
  EXPECT_EQ(actual.showFPS, expected.showFPS);
  EXPECT_EQ(actual.UIfade, expected.UIfade);
  EXPECT_EQ(actual.metStrangeGuy, expected.metStrangeGuy);
  EXPECT_EQ(actual.metTrapper, expected.metTrapper);
  EXPECT_EQ(actual.metHanged, expected.metHanged);
  EXPECT_EQ(actual.cleared, expected.cleared);
  EXPECT_EQ(actual.S3_maxScore, expected.S3_maxScore);
}

// A player well into the game: every saved field away from its default.
game::TemporarySaveData Played() { return {3, 2.3f, 0.7f, "Low", 7, 0.35f, true, false, true, true, true, true, 12}; }

// The reverse of Saved. It writes memory and leaves the stored text alone, which lets a test show
// that a later Load or reset supplied the values. isS3Game is not part of the record, so tests set
// it separately.
void Assign(const game::TemporarySaveData& r) {
  Store::nightIndex = r.nightIndex;
  Store::contrast = r.contrast;
  Store::sensi = r.sensi;
  Store::graphicSetting = r.graphicSetting;
  Store::remainContinue = r.remainContinue;
  Store::UItransparency = r.transparency;
  Store::showFPS = r.showFPS;
  Store::UIfade = r.UIfade;
  Store::metStrangeGuy = r.metStrangeGuy;
  Store::metTrapper = r.metTrapper;
  Store::metHanged = r.metHanged;
  Store::cleared = r.cleared;
  Store::S3_maxScore = r.S3_maxScore;
}

class ProgressStoreTest : public ::testing::Test {
 protected:
  // UIfade starts false here although the first-run record has it true. A test that finds it true
  // after InitGame therefore knows the reset set it.
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
    // The values of an app that has just started.
    Assign({0, 1, 10, "Ultra", 2, 1, false, false, false, false, false, false, 0});
    Store::isS3Game = false;
    Store::UsePreferences(preferences);
  }
  // The preferences member is destroyed after TearDown, so Store has to let go of it here.
  void TearDown() override {
    Store::UseMemoryPreferences();
    Log::SetMuted(false);
  }

  engine::PreferenceStore preferences;  // never opened: memory only
};

TEST_F(ProgressStoreTest, FirstRunDefaultsAreWrittenAsCompactJsonInTheRecordsOrder) {
  Store::InitGame();
  // InitGame saves as well as resets: the text is in the preferences without a call to Save.
  EXPECT_EQ(preferences.GetString("savedata"), kFirstRunText);
  EXPECT_TRUE(Store::UIfade);
  EXPECT_EQ(Store::graphicSetting, "Ultra");

  std::vector<std::string> keys;
  // ordered_json keeps members in the order of the text. Plain nlohmann::json sorts them by name,
  // which would hide a wrong order.
  const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(kFirstRunText);
  for (const auto& member : parsed.items()) keys.push_back(member.key());
  EXPECT_EQ(keys, std::vector<std::string>(game::SaveDataFormat::kKeys.begin(), game::SaveDataFormat::kKeys.end()));
}

TEST_F(ProgressStoreTest, SaveThenLoadRestoresEverySavedFieldAndLeavesTheChallengeFlag) {
  Assign(Played());
  Store::Save();
  const std::string stored = preferences.GetString("savedata");
  // 0.35f widened to double is about 0.34999999, so this equality holds only if the float was
  // written in its short decimal form. The next check asks the same of 2.3, with the comma showing
  // that no further digits follow.
  EXPECT_EQ(nlohmann::json::parse(stored)["transparency"].get<double>(), 0.35);
  EXPECT_NE(stored.find("\"contrast\":2.3,"), std::string::npos) << stored;

  // Memory goes back to the defaults first; otherwise the played values would still be there and a
  // Load that did nothing would pass.
  Assign(Store::FirstRunDefaults());
  // The opposite of the value from SetUp, so a Load that reset the flag would show.
  Store::isS3Game = true;
  // Load returns the text it found, not a fresh rendering of the fields.
  EXPECT_EQ(Store::Load(), stored);
  ExpectSame(Saved(), Played());
  EXPECT_TRUE(Store::isS3Game);
  EXPECT_EQ(Store::saveName, "savedata");
  EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(ProgressStoreTest, TheTwoResetsFollowTheirTablesAndSaveWhatTheySet) {
  // A new play-through clears the night, the three meetings, the continues and the cleared mark.
  // Contrast, sensitivity, the other options and the best score of 12 stay as played.
  const game::TemporarySaveData played = Played();
  game::TemporarySaveData newPlayThrough = played;
  newPlayThrough.nightIndex = 0;
  newPlayThrough.metStrangeGuy = newPlayThrough.metTrapper = newPlayThrough.metHanged = false;
  newPlayThrough.remainContinue = 2;
  newPlayThrough.cleared = false;

  const struct {
    const char* name;
    void (*reset)();
    game::TemporarySaveData expected;
  } resets[] = {
      {"InitGame", &Store::InitGame, Store::FirstRunDefaults()},
      {"InitProcess", &Store::InitProcess, newPlayThrough},
  };
  for (const auto& reset : resets) {
    SCOPED_TRACE(reset.name);
    // Both resets start from the played state, so the second does not inherit what the first one
    // cleared.
    Assign(played);
    Store::isS3Game = true;
    reset.reset();
    ExpectSame(Saved(), reset.expected);
    EXPECT_TRUE(Store::isS3Game);
    // Comparing the stored text with Write of the expected record shows that the reset saved its
    // result, not just set the fields.
    EXPECT_EQ(preferences.GetString("savedata"), game::SaveDataFormat::Write(reset.expected));
  }
}

TEST_F(ProgressStoreTest, LoadWithoutARecordGivesTheFirstRunDefaultsAndWritesNothing) {
  Assign(Played());
  EXPECT_EQ(Store::Load(), "");
  ExpectSame(Saved(), Store::FirstRunDefaults());
  // HasKey is asked because an empty text can also be a stored value, and that counts as a damaged
  // record rather than an absent one.
  EXPECT_FALSE(preferences.HasKey("savedata"));
  // Load left the defaults in memory alone; this Save is what creates the record.
  Store::Save();
  EXPECT_EQ(preferences.GetString("savedata"), kFirstRunText);
}

TEST_F(ProgressStoreTest, ARecordWithBadMembersKeepsWhatItCanReadAndRepairsTheRest) {
  // Unreadable members take first-run defaults, while readable numbers out of range move to the
  // nearest bound: night 9 becomes 4, contrast 0.5 becomes 1, sensi 25 becomes 20. An empty
  // graphicSetting and a remainContinue of -3 pass unchanged. Types are strict: 1 is no bool and
  // "2" no number, yet 2.0 is accepted as the integer 2, while 1.5 falls back to the default.
  const struct {
    const char* what;
    std::string text;
    game::TemporarySaveData expected;
    // Matched as a part of the log line, so a case may name just the beginning of the message.
    const char* logged;  // empty: nothing logged
  } cases[] = {
      {"every member readable, extra ones ignored, whole floats as integers",
       R"({"sensi":5,"nightIndex":2,"contrast":2,"graphicSetting":"Low","remainContinue":1,"transparency":0,)"
       R"("showFPS":true,"UIfade":false,"metStrangeGuy":true,"metTrapper":false,"metHanged":true,"cleared":false,)"
       R"("S3_maxScore":4,"unknown":[1,2]})",
       {2, 2, 5, "Low", 1, 0, true, false, true, false, true, false, 4},
       ""},
      {"missing members",
       R"({"nightIndex":3,"metStrangeGuy":true})",
       {3, 1, 10, "Ultra", 2, 1, false, true, true, false, false, false, 0},
       "first-run defaults for contrast, sensi, graphicSetting, remainContinue, transparency, showFPS, UIfade, "
       "metTrapper, metHanged, cleared, S3_maxScore"},
      {"wrongly typed members",
       R"({"nightIndex":"2","contrast":true,"sensi":null,"graphicSetting":3,"remainContinue":1.5,"transparency":"1",)"
       R"("showFPS":1,"UIfade":0,"metStrangeGuy":"true","metTrapper":{},"metHanged":[],"cleared":"no",)"
       R"("S3_maxScore":2.0})",
       {0, 1, 10, "Ultra", 2, 1, false, true, false, false, false, false, 2},
       "first-run defaults for nightIndex, contrast, sensi, graphicSetting, remainContinue, transparency, showFPS, "
       "UIfade, metStrangeGuy, metTrapper, metHanged, cleared"},
      {"values out of range",
       R"({"nightIndex":9,"contrast":0.5,"sensi":25,"graphicSetting":"","remainContinue":-3,"transparency":-0.2,)"
       R"("showFPS":false,"UIfade":true,"metStrangeGuy":false,"metTrapper":false,"metHanged":false,"cleared":true,)"
       R"("S3_maxScore":-5})",
       {4, 1, 20, "", -3, 0, false, true, false, false, false, true, 0},
       "clamped into range nightIndex, contrast, sensi, transparency, S3_maxScore"},
      {"numbers beyond 32 bits",
       R"({"nightIndex":-99999999999,"S3_maxScore":99999999999,"contrast":1e300})",
       {0, 3, 10, "Ultra", 2, 1, false, true, false, false, false, false, 2147483647},
       "clamped into range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Log::ClearRecent();
    // Played values make leftovers visible: with contrast missing from the text, the result has to
    // be the default 1 and not the 2.3 already in memory.
    Assign(Played());
    preferences.SetString("savedata", c.text);
    EXPECT_EQ(Store::Load(), c.text);
    ExpectSame(Saved(), c.expected);
    EXPECT_EQ(preferences.GetString("savedata"), c.text) << "a readable record is not rewritten by Load";
    if (std::string(c.logged).empty()) {
      EXPECT_TRUE(Log::Recent().empty());
    } else {
      // The size is asserted first because the next line indexes the list. It also requires one
      // message for the whole record, however many members were repaired.
      ASSERT_EQ(Log::Recent().size(), 1u);
      EXPECT_NE(Log::Recent()[0].find(c.logged), std::string::npos) << Log::Recent()[0];
    }
  }
}

TEST_F(ProgressStoreTest, AStoredTextThatIsNoRecordIsKeptAsideAndTheFirstRunDefaultsAreSaved) {
  // Broken JSON, then valid JSON that is a list, a number or a string, then an empty text. None is
  // an object, so no member can be rescued.
  const std::string damaged[] = {"{\"nightIndex\":", "[3,true]", "42", "\"savedata\"", ""};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    // Assigning an empty store in place drops the backup of the previous round, which would
    // otherwise push this one to a numbered key. Store still refers to the same object.
    preferences = engine::PreferenceStore();
    Log::ClearRecent();
    Assign(Played());
    preferences.SetString("savedata", text);

    // The return value is the damaged text, even though the stored record has been replaced by the
    // time Load returns.
    EXPECT_EQ(Store::Load(), text);
    ExpectSame(Saved(), Store::FirstRunDefaults());
    EXPECT_EQ(preferences.GetString("savedata"), kFirstRunText);
    EXPECT_EQ(preferences.GetString("savedata.damaged"), text);
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_EQ(Log::Recent()[0],
              "Saved record \"savedata\" is not a JSON object; kept it under \"savedata.damaged\" and started from the "
              "first-run defaults");
  }
}

TEST_F(ProgressStoreTest, ARecordThatDoesNotParseWholeLosesOnlyItsDamagedMembers) {
  const struct {
    const char* what;
    std::string text;
    const char* defaulted;
  } cases[] = {
      {"a lone escape in a text nothing reads",
       R"({"nightIndex":3,"contrast":2.5,"sensi":10,"graphicSetting":"Ul\ud800tra","remainContinue":2,)"
       R"("transparency":0.5,"showFPS":true,"UIfade":false,"metStrangeGuy":true,"metTrapper":true,"metHanged":false,)"
       R"("cleared":false,"S3_maxScore":12})",
       "graphicSetting"},
      {"cut off after the checkpoints",
       R"({"nightIndex":3,"contrast":2.5,"sensi":10,"graphicSetting":"Ultra","remainContinue":2,"transparency":0.5,)"
       R"("showFPS":true,"UIfade":false,"metStrangeGuy":true,"metTrapper":true,"metHanged":false,"cleared":fa)",
       "cleared, S3_maxScore"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    preferences = engine::PreferenceStore();
    Log::ClearRecent();
    preferences.SetString("savedata", c.text);
    Store::Load();
    EXPECT_EQ(Store::nightIndex, 3);
    EXPECT_EQ(Store::contrast, 2.5f);
    EXPECT_EQ(Store::UItransparency, 0.5f);
    EXPECT_TRUE(Store::metStrangeGuy);
    EXPECT_TRUE(Store::metTrapper);
    EXPECT_TRUE(Store::showFPS);
    // In the first case "Ultra" is the default standing in for the damaged text; in the second it
    // was read from the record.
    EXPECT_EQ(Store::graphicSetting, "Ultra");
    EXPECT_EQ(preferences.GetString("savedata.damaged"), c.text) << "the damaged text is kept";
    // parse throws on malformed text, so this also shows that the repaired record is whole JSON
    // again.
    EXPECT_EQ(nlohmann::json::parse(preferences.GetString("savedata"))["nightIndex"], 3) << "the repair is saved";
    EXPECT_TRUE(Log::Contains("Saved record \"savedata\" could not be read whole; kept it under \"savedata.damaged\""));
    EXPECT_TRUE(Log::Contains(std::string("repaired: first-run defaults for ") + c.defaulted));
  }
}

TEST_F(ProgressStoreTest, ALaterDamagedTextDoesNotOverwriteTheFirstBackup) {
  preferences.SetString("savedata", "first");
  Store::Load();
  preferences.SetString("savedata", "second");
  Store::Load();
  // The first backup keeps the plain key and the later one gets a suffix, so two damaged records
  // in a row are both still there.
  EXPECT_EQ(preferences.GetString("savedata.damaged"), "first");
  EXPECT_EQ(preferences.GetString("savedata.damaged-2"), "second");
}

TEST(ProgressStoreOnDisk, AFirstStartLeavesPrefsJsonWithTheFirstRunRecordAndALaterStartReadsIt) {
  testsupport::TempDir folder;
  {
    engine::PreferenceStore preferences;
    ASSERT_TRUE(preferences.Open(folder.Path()));
    Store::UsePreferences(preferences);
    // What the title does when it starts.
    if (preferences.HasKey(Store::saveName)) {
      Store::Load();
    } else {
      Store::InitGame();
    }
    // Store has to drop the local preferences before the block ends and destroys them.
    Store::UseMemoryPreferences();
  }
  const std::string file = engine::ReadFile((folder.Path() / "prefs.json").string());
  const nlohmann::json onDisk = nlohmann::json::parse(file);
  ASSERT_TRUE(onDisk.contains("savedata"));
  EXPECT_EQ(onDisk["savedata"].get<std::string>(), kFirstRunText);

  // These differ from the first-run record, so the comparison at the end passes only if Load
  // fetched the values from disk.
  Store::nightIndex = 3;
  Store::UIfade = false;
  engine::PreferenceStore later;
  ASSERT_TRUE(later.Open(folder.Path()));
  Store::UsePreferences(later);
  EXPECT_EQ(Store::Load(), kFirstRunText);
  Store::UseMemoryPreferences();
  ExpectSame(Saved(), Store::FirstRunDefaults());
}

TEST(ProgressStoreOnDisk, TheSettingsSurviveARestartBesideARecordThatKeepsItsTextByteForByte) {
  testsupport::TempDir folder;
  {
    engine::PreferenceStore preferences;
    ASSERT_TRUE(preferences.Open(folder.Path()));
    Store::UsePreferences(preferences);
    Store::InitGame();
    // This test has no fixture to reset the settings, so it clears them before use and again at
    // the end.
    Store::settings = {};
    Store::settings.quality = 3;
    Store::settings.captions = true;
    Store::settings.handToggle = true;
    Store::settings.leftHanded = true;
    Store::settings.invertLook = true;
    Store::settings.fieldOfView = 75;
    Store::settings.frameCap = 30;
    Store::settings.softScares = true;
    Store::settings.brightnessChecked = true;
    Store::SaveSettings();
    Store::UseMemoryPreferences();
  }
  // The record is a JSON text held as a string inside prefs.json, so reaching its members takes a
  // second parse.
  const nlohmann::json onDisk = nlohmann::json::parse(engine::ReadFile((folder.Path() / "prefs.json").string()));
  EXPECT_EQ(onDisk["savedata"].get<std::string>(), kFirstRunText) << "the record's 13 keys as they were";
  EXPECT_EQ(nlohmann::json::parse(onDisk["savedata"].get<std::string>()).size(), 13u);

  // Wiping the settings in memory means that what is checked below came from LoadAtLaunch.
  Store::settings = {};
  engine::PreferenceStore later;
  ASSERT_TRUE(later.Open(folder.Path()));
  Store::UsePreferences(later);
  Store::LoadAtLaunch();
  Store::UseMemoryPreferences();
  const game::PlayerSettings& s = Store::settings;
  EXPECT_EQ(s.quality, 3);
  EXPECT_TRUE(s.captions && s.handToggle && s.leftHanded && s.invertLook && s.softScares && s.brightnessChecked);
  EXPECT_EQ(s.fieldOfView, 75.0f);
  EXPECT_EQ(s.frameCap, 30);
  Store::settings = {};
}

TEST(ProgressStoreOnDisk, APrefsJsonWhoseRecordCannotBePlayedGivesWayToTheBackupWhichTheNextSaveKeeps) {
  const std::string played = game::SaveDataFormat::Write(Played());
  std::string deep = played;
  // The played record ends in 12}, its best score. The replacement keeps the 12 and adds a member
  // "x" of 40 nested lists, so the text is still well-formed JSON and is refused for its depth.
  deep.replace(deep.find("12}"), 3, "12,\"x\":" + std::string(40, '[') + std::string(40, ']') + "}");
  // In the last case, 14 is the length of "nightIndex":3 with its quotes, counted after the
  // opening brace, so the number 3 turns into the text "3".
  const struct {
    const char* what;
    nlohmann::json prefs;  // what prefs.json holds
  } cases[] = {
      {"absent", {{"settings", "{}"}}},
      {"not a record", {{"savedata", "hello"}}},
      {"cut short", {{"savedata", played.substr(0, 40)}}},
      {"nested too deep", {{"savedata", deep}}},
      {"a member twice", {{"savedata", R"({"nightIndex":1,"nightIndex":2})" + played.substr(1)}}},
      {"a member missing", {{"savedata", R"({"nightIndex":1})"}}},
      {"a member of another type", {{"savedata", std::string(played).replace(1, 14, "\"nightIndex\":\"3\"")}}},
  };
  Log::SetMuted(true);
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    testsupport::TempDir folder;
    // Both streams are temporaries, closed at the end of their statements, so the files are
    // complete before Open reads them.
    std::ofstream(folder.Path() / "prefs.json.bak") << nlohmann::json{{"savedata", played}}.dump();
    std::ofstream(folder.Path() / "prefs.json") << damaged.prefs.dump();
    // An empty answer from CheckPreferences means the preferences are acceptable. This makes sure
    // that the case really is one the check refuses.
    ASSERT_FALSE(game::CrossScenesInformation::CheckPreferences(damaged.prefs.get<std::map<std::string, std::string>>())
                     .empty());
    {
      engine::PreferenceStore preferences;
      // The check is installed before Open, which is where prefs.json is read and the backup can
      // take its place.
      preferences.SetCheck(Store::CheckPreferences);
      preferences.Open(folder.Path());
      Store::UsePreferences(preferences);
      Store::LoadAtLaunch();
      ExpectSame(Saved(), Played());
      // Night 4 sets the new save apart from the backup's night 3. A save normally turns the file
      // it replaces into the backup; here that would put the damaged text over the good copy.
      Store::nightIndex = 4;
      Store::Save();
      Store::UseMemoryPreferences();
    }
    const nlohmann::json backup = nlohmann::json::parse(engine::ReadFile((folder.Path() / "prefs.json.bak").string()));
    EXPECT_EQ(backup["savedata"], played) << "the good copy stays the backup";
  }
  Log::SetMuted(false);
}

TEST(PlayerSettingsTest, DamagedOrOutOfRangeMembersKeepTheirDefaults) {
  const game::PlayerSettings defaults;
  // Out-of-range settings are not clamped as record members are: a fieldOfView of 200 and one of
  // -5 both give the default. A frameCap of 45 is refused too, while 30 is accepted below.
  for (const char* text : {"", "[1,2]", "not json", R"({"quality":9,"fieldOfView":200,"frameCap":45})",
                           R"({"captions":"yes","quality":"high","fieldOfView":-5,"frameCap":0})"}) {
    const game::PlayerSettings read = game::PlayerSettings::Read(text);
    EXPECT_EQ(read.quality, defaults.quality) << text;
    EXPECT_EQ(read.captions, defaults.captions) << text;
    EXPECT_EQ(read.fieldOfView, defaults.fieldOfView) << text;
    EXPECT_EQ(read.frameCap, defaults.frameCap) << text;
  }
  // Members are read independently: the two present are taken, and leftHanded, which is absent,
  // keeps its default.
  const game::PlayerSettings partial = game::PlayerSettings::Read(R"({"invertLook":true,"frameCap":30})");
  EXPECT_TRUE(partial.invertLook);
  EXPECT_EQ(partial.frameCap, 30);
  EXPECT_FALSE(partial.leftHanded);
}

}  // namespace
