#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Persistent key-to-text preferences kept in one JSON file, prefs.json, in the save folder.
// Until Open succeeds (or when the folder cannot be used) the store works in memory only; it never
// stops the game: a damaged file is moved aside and the store starts empty.
class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // Forgets what is held and reads the folder's prefs.json, creating the folder when missing.
  // False when the folder cannot be used; the store then keeps working in memory.
  bool Open(const std::filesystem::path& folder);

  void SetString(const std::string& key, std::string value);
  // Empty when the key is absent.
  std::string GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  // Writes every key to prefs.json at once, atomically. False when only memory holds them.
  bool Save();

  // A file backs the store.
  bool Persistent() const { return persistent_; }
  std::filesystem::path FilePath() const { return folder_ / kFileName; }

 private:
  void LoadFile();
  void MoveDamagedFileAside(const std::string& reason);
  void StayInMemory(const std::string& message);

  std::map<std::string, std::string> values_;
  std::filesystem::path folder_;
  bool persistent_ = false;
  // One line per failure, not one per save.
  bool writeFailureLogged_ = false;
};

}  // namespace engine
