#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/FileSystemCalls.h"

namespace engine {

// Persistent key-to-text preferences kept in one JSON file, prefs.json, in the save folder, with the
// previous good copy beside it in prefs.json.bak. Until Open succeeds (or when the folder cannot be
// used) the store works in memory only; it never stops the game: a damaged file is moved aside and the
// store starts from the backup, or empty when there is no good backup.
class PreferenceStore {
 public:
  using Values = std::map<std::string, std::string>;

  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kBackupFileName = "prefs.json.bak";
  // Far more than the game writes; a larger file is not read.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  explicit PreferenceStore(FileSystemCalls& calls = FileSystemCalls::System()) : calls_(&calls) {}

  // Forgets what is held and reads the folder's prefs.json, creating the folder when missing, after
  // removing the temporary files a crash left there. The caller keeps other instances out of the folder.
  // False when the folder cannot be used; the store then keeps working in memory.
  bool Open(const std::filesystem::path& folder);

  void SetString(const std::string& key, std::string value);
  // Empty when the key is absent.
  std::string GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  // Writes every key to prefs.json at once, atomically, after keeping the previous good copy in the
  // backup. False when only memory holds them; the next Save tries again.
  bool Save();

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

  // The values a prefs.json text holds: a JSON object of texts. Empty with the damage named otherwise.
  static std::optional<Values> Parse(const std::string& text, std::string& damage);

 private:
  struct FileRead;
  FileRead ReadPrefsFile(const std::filesystem::path& path) const;
  void LoadFile();
  bool RestoreBackup(const std::string& damage, const std::string& aside);
  std::string MoveDamagedFileAside(const std::filesystem::path& path, const std::string& reason);
  void StayInMemory(const std::string& message);
  bool FailSave(const std::string& reason);

  FileSystemCalls* calls_;
  Values values_;
  std::filesystem::path folder_;
  bool opened_ = false;
  bool persistent_ = false;
  // The last text known to be whole on disk as prefs.json, and what prefs.json.bak is known to hold.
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
