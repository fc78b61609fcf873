#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/prefs/FileSystemCalls.h"

namespace engine {

// Persistent key-to-text preferences kept in one JSON file, prefs.json, in the save folder, with the
// previous good copy beside it in prefs.json.bak. Until Open succeeds (or when the folder cannot be
// used) the store works in memory only; it never stops the game. Whenever prefs.json cannot be used
// (missing, unreadable, damaged, or holding values the owner's check refuses) the backup is read
// instead; a file set aside for it is moved aside, never deleted. A text becomes the backup only once
// it has been read back from prefs.json whole and passed the check.
class PreferenceStore {
 public:
  using Values = std::map<std::string, std::string>;
  // Why the values cannot be used, empty when they can.
  using Check = std::function<std::string(const Values&)>;

  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kBackupFileName = "prefs.json.bak";
  // Far more than the game writes; a larger file is not read.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  explicit PreferenceStore(FileSystemCalls& calls = FileSystemCalls::System()) : calls_(&calls) {}

  // What the owner needs of the values to play on (its saved record whole, say); set before Open.
  // Without one every file that parses is usable.
  void SetCheck(Check check) { check_ = std::move(check); }

  // Forgets what is held and reads the folder's prefs.json, creating the folder when missing, after
  // removing the temporary files a crash left there. The caller keeps other instances out of the folder.
  // False when the folder cannot be used; the store then keeps working in memory.
  bool Open(const std::filesystem::path& folder);

  void SetString(const std::string& key, std::string value);
  // Empty when the key is absent.
  std::string GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Every key at once, as a whole save carried to or from another device.
  const Values& All() const { return values_; }
  void ReplaceAll(Values values) { values_ = std::move(values); }
  // The prefs.json text that Save writes for what is held now.
  std::string Contents() const;

  // Writes every key to prefs.json at once, atomically, after keeping the previous good copy in the
  // backup. False when only memory holds them; the next Save tries again.
  bool Save();

  // For a folder that lasts only after a step of its own (a browser's, copied into IndexedDB): called
  // after each save that reached the folder, to take that step.
  void SetAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }
  // That step failed for the last save: it counts as a failed save, shown and tried again like one.
  void ReportUnsaved(const std::string& reason) { FailSave(reason); }

  // A file backs the store.
  bool Persistent() const { return persistent_; }
  // Saves of an opened store that did not reach the disk, counted from Open; a notice watches it.
  int FailedSaves() const { return failedSaves_; }
  // The last save of an opened store did not reach the disk: memory holds more than the file.
  bool LastSaveFailed() const { return lastSaveFailed_; }
  // Why the last failed save failed.
  const std::string& LastError() const { return lastError_; }
  std::filesystem::path FilePath() const { return folder_ / kFileName; }
  std::filesystem::path BackupPath() const { return folder_ / kBackupFileName; }

  // The values a prefs.json text holds: a JSON object of texts, each key once. Empty with the damage
  // named otherwise.
  static std::optional<Values> Parse(const std::string& text, std::string& damage);

 private:
  struct FileRead;
  FileRead ReadPrefsFile(const std::filesystem::path& path) const;
  void LoadFile();
  void RestoreBackup(FileRead& main, FileRead& backup);
  // The new name, empty when the file could not be moved.
  std::string MoveAside(const std::filesystem::path& path, std::string& error);
  void StayInMemory(const std::string& message);
  bool FailSave(const std::string& reason);

  FileSystemCalls* calls_;
  Check check_;
  std::function<void()> afterSave_;
  Values values_;
  std::filesystem::path folder_;
  bool opened_ = false;
  bool persistent_ = false;
  // The last text read back whole from prefs.json that passed the check, and what prefs.json.bak is
  // known to hold.
  std::string lastGoodText_;
  std::string backupText_;
  int failedSaves_ = 0;
  bool lastSaveFailed_ = false;
  std::string lastError_;
  // One line per run of failures, not one per save.
  bool writeFailureLogged_ = false;
  bool backupFailureLogged_ = false;
};

}  // namespace engine
