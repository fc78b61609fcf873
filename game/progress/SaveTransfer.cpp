/*
 * Hands the player's whole save out as one text and takes such a text back in. Export passes on
 * the preference store's contents, while Import first runs Check, which parses the text and looks
 * into the saved record and the settings without touching the store. Only a fully accepted set of
 * values replaces the store's own, is written to disk and is then loaded into
 * CrossScenesInformation, whose static members the rest of the game reads.
 */
#include "game/progress/SaveTransfer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/progress/SaveDataFormat.h"

namespace game {

namespace {

// Why the saved record is not whole, or empty when it is.
std::string RecordDamage(const std::string& text) {
  // The fallback's values never reach the caller: a member that takes one is listed in
  // read.defaulted, and that alone refuses the text.
  const SaveDataFormat::ReadResult read = SaveDataFormat::Read(text, CrossScenesInformation::FirstRunDefaults());
  if (!read.isObject) return "its saved record is not a JSON object";
  if (read.salvaged) return "its saved record is cut or garbled";
  if (!read.defaulted.empty()) return "its saved record lacks or mistypes " + engine::Join(read.defaulted, ", ");
  if (!read.clamped.empty()) return "its saved record has out-of-range " + engine::Join(read.clamped, ", ");
  return {};
}

}  // namespace

std::string SaveTransfer::Export() {
  const engine::PreferenceStore& preferences = CrossScenesInformation::Preferences();
  // Other preferences, such as the settings, do not count as a save: without the progress record
  // the result is empty even if they are stored.
  if (!preferences.HasKey(CrossScenesInformation::saveName)) return {};
  return preferences.Contents();
}

SaveTransfer::Checked SaveTransfer::Check(const std::string& text) {
  // Measured before parsing, so an oversized text costs no parse; one of exactly kMaxFileBytes
  // still passes.
  if (text.size() > engine::PreferenceStore::kMaxFileBytes) return {std::nullopt, "it is larger than 1 MiB"};
  std::string damage;
  std::optional<engine::PreferenceStore::Values> values = engine::PreferenceStore::Parse(text, damage);
  if (!values) return {std::nullopt, "it is " + damage + ", not a save"};
  const auto record = values->find(CrossScenesInformation::saveName);
  if (record == values->end()) {
    return {std::nullopt, "it holds no saved progress (no \"" + CrossScenesInformation::saveName + "\")"};
  }
  if (damage = RecordDamage(record->second); !damage.empty()) return {std::nullopt, damage};
  if (const auto settings = values->find(CrossScenesInformation::settingsName); settings != values->end()) {
    // With exceptions switched off, text that is no JSON gives a discarded value, which is not an
    // object either, so one test refuses both cases.
    const nlohmann::json parsed = nlohmann::json::parse(settings->second, nullptr, false);
    if (!parsed.is_object()) return {std::nullopt, "its settings are not a JSON object"};
  }
  return {std::move(values), {}};
}

bool SaveTransfer::Import(const std::string& text, std::string& refusal) {
  Checked checked = Check(text);
  if (!checked.values) {
    refusal = checked.damage;
    engine::Log::Write("Save import refused: " + refusal + "; nothing was changed");
    return false;
  }
  engine::PreferenceStore& preferences = CrossScenesInformation::Preferences();
  // Taken before ReplaceAll, as a failed write needs the old values to put back.
  engine::PreferenceStore::Values previous = preferences.All();
  preferences.ReplaceAll(std::move(*checked.values));
  if (!preferences.Save()) {
    // Memory goes back to what the disk still holds, so that the next save cannot write half of each.
    preferences.ReplaceAll(std::move(previous));
    refusal = "it could not be written" + (preferences.LastError().empty() ? "" : " (" + preferences.LastError() + ")");
    engine::Log::Write("Save import failed: " + refusal + "; nothing was changed");
    return false;
  }
  // Has to follow the successful write and precede the log line, which reads the imported
  // nightIndex; that counts from 0, so 2 is logged as night 3.
  CrossScenesInformation::LoadAtLaunch();
  engine::Log::Write("Save imported: night " + std::to_string(CrossScenesInformation::nightIndex + 1));
  return true;
}

}  // namespace game
