/*
 * Keeps the run's progress and settings in static fields and moves them to and from a preference
 * store. Progress travels as one record: ToRecord gathers the fields for Save, and Apply spreads a
 * record back over them for Load and InitGame. The player settings take a separate path under
 * their own key. Damaged progress text is copied to a spare key before a repaired record takes its
 * place.
 */
#include "game/progress/CrossScenesInformation.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/SaveDataFormat.h"

namespace game {

// Only the address is kept, so the store must outlive its use here, or UseMemoryPreferences must
// be called before it goes.
void CrossScenesInformation::UsePreferences(engine::PreferenceStore& preferences) { preferences_ = &preferences; }

void CrossScenesInformation::UseMemoryPreferences() { preferences_ = nullptr; }

engine::PreferenceStore& CrossScenesInformation::Preferences() {
  // Never opened, so it lives in memory only: enough for tests and for a missing save folder.
  static engine::PreferenceStore memoryOnly;
  return preferences_ ? *preferences_ : memoryOnly;
}

// Looks at the progress record alone; the settings' text is not checked. A value merely out of
// range is no damage, since Load clamps it.
std::string CrossScenesInformation::CheckPreferences(const engine::PreferenceStore::Values& values) {
  const auto record = values.find(saveName);
  if (record == values.end()) return "no saved record \"" + saveName + "\"";
  const std::string damage = SaveDataFormat::Check(record->second);
  return damage.empty() ? damage : "the saved record \"" + saveName + "\" is damaged (" + damage + ")";
}

// Also the fallback for each member that Load cannot read, so a change here reaches damaged
// records as well as new games.
TemporarySaveData CrossScenesInformation::FirstRunDefaults() {
  TemporarySaveData record;
  record.nightIndex = 0;
  record.contrast = 1;
  record.sensi = 10;
  record.graphicSetting = "Ultra";
  record.remainContinue = 2;
  record.transparency = 1;
  record.showFPS = false;
  record.UIfade = true;
  record.metStrangeGuy = false;
  record.metTrapper = false;
  record.metHanged = false;
  record.cleared = false;
  record.S3_maxScore = 0;
  return record;
}

// The mirror of Apply. A saved field has to appear in both, or Save would write the record's own
// default in its place.
TemporarySaveData CrossScenesInformation::ToRecord() {
  TemporarySaveData record;
  record.nightIndex = nightIndex;
  record.contrast = contrast;
  record.sensi = sensi;
  record.graphicSetting = graphicSetting;
  record.remainContinue = remainContinue;
  record.transparency = UItransparency;
  record.showFPS = showFPS;
  record.UIfade = UIfade;
  record.metStrangeGuy = metStrangeGuy;
  record.metTrapper = metTrapper;
  record.metHanged = metHanged;
  record.cleared = cleared;
  record.S3_maxScore = S3_maxScore;
  return record;
}

void CrossScenesInformation::Apply(const TemporarySaveData& record) {
  nightIndex = record.nightIndex;
  contrast = record.contrast;
  sensi = record.sensi;
  graphicSetting = record.graphicSetting;
  remainContinue = record.remainContinue;
  UItransparency = record.transparency;
  showFPS = record.showFPS;
  UIfade = record.UIfade;
  metStrangeGuy = record.metStrangeGuy;
  metTrapper = record.metTrapper;
  metHanged = record.metHanged;
  cleared = record.cleared;
  S3_maxScore = record.S3_maxScore;
}

// Writes all saved fields at once, so saving progress also stores the current sensitivity,
// contrast and other values of the record.
void CrossScenesInformation::Save() {
  engine::PreferenceStore& preferences = Preferences();
  preferences.SetString(saveName, SaveDataFormat::Write(ToRecord()));
  preferences.Save();
}

std::string CrossScenesInformation::Load() {
  engine::PreferenceStore& preferences = Preferences();
  if (!preferences.HasKey(saveName)) {
    // Only a scene started on its own gets here; it plays from a first start without writing anything.
    Apply(FirstRunDefaults());
    return {};
  }
  const std::string text = preferences.GetString(saveName);
  const SaveDataFormat::ReadResult read = SaveDataFormat::Read(text, FirstRunDefaults());
  // Applied before any repair is stored, because Save writes from the static fields.
  Apply(read.record);
  if (!read.isObject) {
    // Building the message is what makes the backup, and it must happen before Save overwrites the
    // text under saveName.
    engine::Log::Write("Saved record \"" + saveName + "\" is not a JSON object; kept it under \"" +
                       KeepDamagedText(text) + "\" and started from the first-run defaults");
    Save();
    return text;
  }
  if (read.salvaged) {
    engine::Log::Write("Saved record \"" + saveName + "\" could not be read whole; kept it under \"" +
                       KeepDamagedText(text) + "\" and read it member by member");
  }
  // Defaults and clamps alone are only logged; the stored text stays until the next Save.
  if (!read.defaulted.empty() || !read.clamped.empty()) {
    std::string message = "Saved record \"" + saveName + "\" repaired:";
    if (!read.defaulted.empty()) message += " first-run defaults for " + engine::Join(read.defaulted, ", ") + ";";
    if (!read.clamped.empty()) message += " clamped into range " + engine::Join(read.clamped, ", ") + ";";
    // Drops the last semicolon.
    message.pop_back();
    engine::Log::Write(message);
  }
  // The repaired record replaces the damaged text, which stays under its own key.
  if (read.salvaged) Save();
  return text;
}

void CrossScenesInformation::SaveSettings() {
  engine::PreferenceStore& preferences = Preferences();
  preferences.SetString(settingsName, PlayerSettings::Write(settings));
  preferences.Save();
}

void CrossScenesInformation::LoadSettings() {
  const engine::PreferenceStore& preferences = Preferences();
  settings =
      preferences.HasKey(settingsName) ? PlayerSettings::Read(preferences.GetString(settingsName)) : PlayerSettings{};
}

void CrossScenesInformation::LoadAtLaunch() {
  // Without a record Load is skipped, so the fields keep their initial values instead of taking
  // the first-run defaults.
  if (Preferences().HasKey(saveName)) Load();
  LoadSettings();
}

std::string CrossScenesInformation::KeepDamagedText(const std::string& text) {
  engine::PreferenceStore& preferences = Preferences();
  // An earlier backup is never overwritten: each damaged text gets a key of its own.
  std::string key = saveName + ".damaged";
  // The first backup is savedata.damaged, the next savedata.damaged-2, then savedata.damaged-3.
  // Nothing is flushed here; the Save that follows in Load does that.
  for (int counter = 2; preferences.HasKey(key); ++counter) key = saveName + ".damaged-" + std::to_string(counter);
  preferences.SetString(key, text);
  return key;
}

// Resets the sensitivity, contrast and best score along with the progress; the separate player
// settings stay.
void CrossScenesInformation::InitGame() {
  Apply(FirstRunDefaults());
  Save();
}

// The record's display and look values and S3_maxScore survive. The numbers repeat those of
// FirstRunDefaults and must be kept equal to them by hand.
void CrossScenesInformation::InitProcess() {
  nightIndex = 0;
  metStrangeGuy = false;
  metTrapper = false;
  metHanged = false;
  remainContinue = 2;
  cleared = false;
  Save();
}

}  // namespace game
