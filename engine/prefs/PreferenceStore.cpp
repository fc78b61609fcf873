/*
 * Keeps preferences in a map and mirrors them to a JSON file with a backup. Open resets all state
 * and loads the file through LoadFile, ReadPrefsFile and Parse; a damaged file is renamed and the
 * backup tried. Setting and deleting touch only the map, so a change reaches the disk with the
 * next Save. The texts last known to be on disk decide when Save refreshes the backup, and
 * persistent_ decides whether it tries the disk at all.
 */
#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/files/RegularFile.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {

// What one of the store's files held.
struct PreferenceStore::FileRead {
  // Damaged and Unreadable lead to different handling: LoadFile moves a damaged file aside but
  // leaves an unreadable one where it is.
  enum class Kind { Missing, Good, Damaged, Unreadable };
  Kind kind = Kind::Missing;
  Values values;
  // The exact text read, set only for Good; it becomes lastGoodText_, which Save compares with and
  // copies to the backup.
  std::string text;
  // Why it is damaged or cannot be read.
  std::string reason;
};

std::optional<PreferenceStore::Values> PreferenceStore::Parse(const std::string& text, std::string& damage) {
  // With exceptions turned off, a syntax error comes back as a discarded value.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    damage = "not JSON";
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    damage = "not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : parsed.items()) {
    // One value of another type rejects the whole text, so the caller never gets part of a file.
    if (!value.is_string()) {
      damage = "the value of \"" + key + "\" is not a text";
      return std::nullopt;
    }
    values[key] = value.get<std::string>();
  }
  return values;
}

PreferenceStore::FileRead PreferenceStore::ReadPrefsFile(const std::filesystem::path& path) const {
  FileRead file;
  RegularFile::ReadResult read = RegularFile::Read(path, kMaxFileBytes);
  switch (read.problem) {
    case RegularFile::Problem::Missing:
      return file;
    case RegularFile::Problem::Unreadable:
      file.kind = FileRead::Kind::Unreadable;
      file.reason = read.error;
      return file;
    case RegularFile::Problem::NotRegular:
      file.kind = FileRead::Kind::Damaged;
      file.reason = "not a regular file";
      return file;
    case RegularFile::Problem::TooLarge:
      file.kind = FileRead::Kind::Damaged;
      file.reason = "larger than 1 MiB";
      return file;
    case RegularFile::Problem::None:
      break;
  }
  // Parse writes the damage straight into file.reason, so the else branch has only the kind left
  // to set.
  if (std::optional<Values> values = Parse(read.contents, file.reason)) {
    file.kind = FileRead::Kind::Good;
    file.values = std::move(*values);
    file.text = std::move(read.contents);
  } else {
    file.kind = FileRead::Kind::Damaged;
  }
  return file;
}

bool PreferenceStore::Open(const std::filesystem::path& folder) {
  values_.clear();
  folder_ = folder;
  // Set before anything can fail, so that a Save after a failed Open is counted and reported as a
  // failed save.
  opened_ = true;
  persistent_ = false;
  lastGoodText_.clear();
  backupText_.clear();
  failedSaves_ = 0;
  lastSaveFailed_ = false;
  lastError_.clear();
  writeFailureLogged_ = false;
  backupFailureLogged_ = false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    StayInMemory("cannot use the folder " + folder.string() + " (" +
                 (error ? error.message() : std::string("not a folder")) + ")");
    return false;
  }
  AtomicFile::RemoveStaleTemporaries(FilePath());
  // Needs its own call: a temporary file of the backup starts with prefs.json.bak.tmp-, which does
  // not match the prefs.json.tmp- prefix looked for above.
  AtomicFile::RemoveStaleTemporaries(BackupPath());
  // Must be set before LoadFile, because restoring a backup calls Save, which refuses the disk
  // without it. LoadFile may clear it again through StayInMemory, hence the return value below.
  persistent_ = true;
  LoadFile();
  return persistent_;
}

void PreferenceStore::LoadFile() {
  FileRead file = ReadPrefsFile(FilePath());
  switch (file.kind) {
    case FileRead::Kind::Missing:
      return;
    case FileRead::Kind::Unreadable:
      // Writing now would overwrite a file that may well be fine.
      StayInMemory(file.reason);
      return;
    case FileRead::Kind::Good:
      values_ = std::move(file.values);
      lastGoodText_ = std::move(file.text);
      return;
    case FileRead::Kind::Damaged:
      break;
  }
  const std::string aside = MoveDamagedFileAside(FilePath(), file.reason);
  // The move failed and StayInMemory has already run, so the damaged file stays in place and the
  // store starts empty.
  if (aside.empty()) return;
  if (RestoreBackup(file.reason, aside)) return;
  Log::Write("Preferences: " + FilePath().string() + " was damaged (" + file.reason + "); moved it to " + aside +
             " and starting with empty preferences");
}

bool PreferenceStore::RestoreBackup(const std::string& damage, const std::string& aside) {
  FileRead backup = ReadPrefsFile(BackupPath());
  if (backup.kind != FileRead::Kind::Good) return false;
  values_ = std::move(backup.values);
  // Both texts are set to the backup's, so the Save below sees them equal, leaves the backup alone
  // and writes only prefs.json.
  lastGoodText_ = backup.text;
  backupText_ = std::move(backup.text);
  Log::Write("Preferences: " + FilePath().string() + " was damaged (" + damage + "); moved it to " + aside +
             " and restored the last good copy from " + kBackupFileName);
  // prefs.json is back at once, so the next start finds it even if nothing else is saved.
  Save();
  // True even when that Save failed: the values are in memory, and FailSave has recorded the
  // failure.
  return true;
}

// Returns the new file name without its folder, or an empty text when the rename failed.
std::string PreferenceStore::MoveDamagedFileAside(const std::filesystem::path& path, const std::string& reason) {
  std::error_code error;
  std::filesystem::path aside;
  for (int counter = 1;; ++counter) {
    aside = path;
    aside += ".damaged-" + std::to_string(counter);
    // symlink_status does not follow links, so even a dangling link counts as a taken name; a
    // rename onto it would replace it. With .damaged-1 and .damaged-2 present, the file becomes
    // prefs.json.damaged-3.
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) break;
  }
  std::filesystem::rename(path, aside, error);
  if (error) {
    StayInMemory(path.string() + " is damaged (" + reason + ") and cannot be moved aside (" + error.message() + ")");
    return {};
  }
  return aside.filename().string();
}

// Only another Open turns persistent_ back on. Until then each Save fails with the reason kept
// here in lastError_.
void PreferenceStore::StayInMemory(const std::string& reason) {
  persistent_ = false;
  lastError_ = reason;
  Log::Write("Preferences: " + reason + "; keeping preferences in memory only");
  // That line also stands for the saves that will fail.
  writeFailureLogged_ = true;
}

void PreferenceStore::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }

std::string PreferenceStore::GetString(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

// Tells a stored empty text from an absent key, which GetString returns alike.
bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

bool PreferenceStore::Save() {
  // Never opened: memory only by design, as in tests.
  if (!opened_) return false;
  if (!persistent_) return FailSave(lastError_);
  // The map is sorted by key, so equal values give equal text, which the comparisons below rely
  // on.
  const nlohmann::json object(values_);
  // Broken UTF-8 in a value must not stop the save; it is written as replacement characters.
  const std::string text = object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // The backup goes first, so that at every moment one whole good copy is on disk.
  std::string backupError;
  // The backup is written only when there is a good text, this save changes it and the backup is
  // not known to hold it. After loading A, saving B first writes A to the backup; if writing B
  // then fails, the next Save finds A already there and skips this step. Saving an unchanged text
  // leaves the older backup as it is.
  if (!lastGoodText_.empty() && text != lastGoodText_ && backupText_ != lastGoodText_) {
    if (AtomicFile::Write(BackupPath(), lastGoodText_, &backupError, *calls_)) backupText_ = lastGoodText_;
  }
  std::string error;
  if (!AtomicFile::Write(FilePath(), text, &error, *calls_)) return FailSave(error);
  // A failed backup does not fail the save; it is logged once, and again only after a save without
  // a backup error.
  if (backupError.empty()) {
    backupFailureLogged_ = false;
  } else if (!backupFailureLogged_) {
    Log::Write("Preferences: cannot keep the previous copy: " + backupError);
    backupFailureLogged_ = true;
  }
  lastGoodText_ = text;
  lastSaveFailed_ = false;
  // Ends the run of failures, so the next one is logged again. lastError_ keeps the old reason.
  writeFailureLogged_ = false;
  return true;
}

// Always returns false, so that Save can return the call directly.
bool PreferenceStore::FailSave(const std::string& reason) {
  ++failedSaves_;
  lastSaveFailed_ = true;
  lastError_ = reason;
  if (!writeFailureLogged_) {
    Log::Write("Preferences: " + reason + "; keeping preferences in memory until a save succeeds");
    writeFailureLogged_ = true;
  }
  return false;
}

}  // namespace engine
