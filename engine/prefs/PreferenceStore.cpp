#include "engine/prefs/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/files/RegularFile.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/StrictJson.h"

namespace engine {

// What one of the store's files held.
struct PreferenceStore::FileRead {
  // Refused: whole, but the owner's check finds its values unusable.
  enum class Kind { Missing, Good, Damaged, Unreadable, Refused };
  Kind kind = Kind::Missing;
  Values values;
  // The exact text read, set only for Good; it becomes lastGoodText_, which Save compares with and
  // copies to the backup.
  std::string text;
  // Why it is damaged or cannot be read.
  std::string reason;
};

std::optional<PreferenceStore::Values> PreferenceStore::Parse(const std::string& text, std::string& damage) {
  const std::optional<nlohmann::json> whole = StrictJson::Parse(text, damage);
  if (!whole) return std::nullopt;
  const nlohmann::json& parsed = *whole;
  if (!parsed.is_object()) {
    damage = "not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : parsed.items()) {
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
  std::optional<Values> values = Parse(read.contents, file.reason);
  if (!values) {
    file.kind = FileRead::Kind::Damaged;
    return file;
  }
  file.reason = check_ ? check_(*values) : std::string();
  file.kind = file.reason.empty() ? FileRead::Kind::Good : FileRead::Kind::Refused;
  file.values = std::move(*values);
  file.text = std::move(read.contents);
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
  FileRead main = ReadPrefsFile(FilePath());
  if (main.kind == FileRead::Kind::Good) {
    values_ = std::move(main.values);
    lastGoodText_ = std::move(main.text);
    return;
  }
  FileRead backup = ReadPrefsFile(BackupPath());
  if (backup.kind == FileRead::Kind::Good) {
    RestoreBackup(main, backup);
    return;
  }
  switch (main.kind) {
    case FileRead::Kind::Good:
    case FileRead::Kind::Missing:
      return;
    case FileRead::Kind::Unreadable:
      // Writing now would overwrite a file that may well be fine.
      StayInMemory(main.reason);
      return;
    case FileRead::Kind::Refused:
      // Nothing better is on disk: the owner repairs what it can of these, and they never become the backup.
      values_ = std::move(main.values);
      return;
    case FileRead::Kind::Damaged:
      break;
  }
  std::string error;
  const std::string aside = MoveAside(FilePath(), error);
  if (aside.empty()) {
    StayInMemory(FilePath().string() + " is damaged (" + main.reason + ") and cannot be moved aside (" + error + ")");
    return;
  }
  Log::Write("Preferences: " + FilePath().string() + " was damaged (" + main.reason + "); moved it to " + aside +
             " and starting with empty preferences");
}

void PreferenceStore::RestoreBackup(FileRead& main, FileRead& backup) {
  values_ = std::move(backup.values);
  lastGoodText_ = backup.text;
  backupText_ = std::move(backup.text);
  std::string what = FilePath().string();
  switch (main.kind) {
    case FileRead::Kind::Missing:
      what += " is missing";
      break;
    case FileRead::Kind::Unreadable:
      what += " could not be used (" + main.reason + ")";
      break;
    default:
      what += " was damaged (" + main.reason + ")";
      break;
  }
  if (main.kind != FileRead::Kind::Missing) {
    std::string error;
    const std::string aside = MoveAside(FilePath(), error);
    if (aside.empty()) {
      // The file stays where it is; the good copy plays on from memory.
      StayInMemory(what + " and cannot be moved aside (" + error + "); restored the last good copy from " +
                   kBackupFileName);
      return;
    }
    what += "; moved it to " + aside;
  }
  Log::Write("Preferences: " + what + " and restored the last good copy from " + kBackupFileName);
  // prefs.json is back at once, so the next start finds it even if nothing else is saved; until then
  // a missing prefs.json sends the next start to the backup again.
  Save();
}

std::string PreferenceStore::MoveAside(const std::filesystem::path& path, std::string& error) {
  std::error_code exists;
  std::filesystem::path aside;
  for (int counter = 1;; ++counter) {
    aside = path;
    aside += ".damaged-" + std::to_string(counter);
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, exists))) break;
  }
  if (calls_->Rename(path.c_str(), aside.c_str()) != 0) {
    error = std::strerror(errno);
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

std::string PreferenceStore::Contents() const {
  const nlohmann::json object(values_);
  // Broken UTF-8 in a value must not stop the save; it is written as replacement characters.
  return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Save() {
  // Never opened: memory only by design, as in tests.
  if (!opened_) return false;
  if (!persistent_) return FailSave(lastError_);
  const std::string text = Contents();
  // The backup goes first, so that at every moment one whole good copy is on disk.
  std::string backupError;
  if (!lastGoodText_.empty() && text != lastGoodText_ && backupText_ != lastGoodText_) {
    if (AtomicFile::Write(BackupPath(), lastGoodText_, &backupError, *calls_)) backupText_ = lastGoodText_;
  }
  std::string error;
  if (!AtomicFile::Write(FilePath(), text, &error, *calls_)) return FailSave(error);
  // Only a text read back whole may later become the backup.
  const RegularFile::ReadResult back = RegularFile::Read(FilePath(), kMaxFileBytes);
  if (!back.Ok() || back.contents != text) {
    lastGoodText_.clear();
    return FailSave(back.Ok() ? FilePath().string() + " does not read back as written" : back.error);
  }
  if (backupError.empty()) {
    backupFailureLogged_ = false;
  } else if (!backupFailureLogged_) {
    Log::Write("Preferences: cannot keep the previous copy: " + backupError);
    backupFailureLogged_ = true;
  }
  lastGoodText_ = !check_ || check_(values_).empty() ? text : std::string();
  lastSaveFailed_ = false;
  writeFailureLogged_ = false;
  if (afterSave_) afterSave_();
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
