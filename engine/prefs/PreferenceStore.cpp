#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {

namespace {

// Why the text is not a JSON object of texts; empty when it is one.
std::string DamageOf(const nlohmann::json& parsed) {
  if (parsed.is_discarded()) return "not JSON";
  if (!parsed.is_object()) return "not a JSON object";
  for (const auto& [key, value] : parsed.items()) {
    if (!value.is_string()) return "the value of \"" + key + "\" is not a text";
  }
  return {};
}

}  // namespace

bool PreferenceStore::Open(const std::filesystem::path& folder) {
  values_.clear();
  folder_ = folder;
  persistent_ = false;
  writeFailureLogged_ = false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    StayInMemory("Preferences: cannot use the folder " + folder.string() + " (" +
                 (error ? error.message() : std::string("not a folder")) + "); keeping preferences in memory only");
    return false;
  }
  persistent_ = true;
  LoadFile();
  return persistent_;
}

void PreferenceStore::LoadFile() {
  const std::filesystem::path path = FilePath();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  bool ok = false;
  const std::string text = engine::ReadFile(path.string(), &ok);
  if (!ok) {
    // Writing now would overwrite a file that may well be fine.
    StayInMemory("Preferences: cannot read " + path.string() + "; keeping preferences in memory only");
    return;
  }
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (const std::string damage = DamageOf(parsed); !damage.empty()) {
    MoveDamagedFileAside(damage);
    return;
  }
  for (const auto& [key, value] : parsed.items()) values_[key] = value.get<std::string>();
}

void PreferenceStore::MoveDamagedFileAside(const std::string& reason) {
  const std::filesystem::path path = FilePath();
  std::error_code error;
  std::filesystem::path aside;
  for (int counter = 1;; ++counter) {
    aside = path;
    aside += ".damaged-" + std::to_string(counter);
    if (!std::filesystem::exists(aside, error)) break;
  }
  std::filesystem::rename(path, aside, error);
  if (error) {
    StayInMemory("Preferences: " + path.string() + " is damaged (" + reason + ") and cannot be moved aside (" +
                 error.message() + "); keeping preferences in memory only");
    return;
  }
  Log::Write("Preferences: " + path.string() + " was damaged (" + reason + "); moved it to " +
             aside.filename().string() + " and starting with empty preferences");
}

void PreferenceStore::StayInMemory(const std::string& message) {
  persistent_ = false;
  Log::Write(message);
}

void PreferenceStore::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }

std::string PreferenceStore::GetString(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

bool PreferenceStore::Save() {
  if (!persistent_) return false;
  const nlohmann::json object(values_);
  // Broken UTF-8 in a value must not stop the save; it is written as replacement characters.
  const std::string text = object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  if (!AtomicFile::Write(FilePath(), text, &error)) {
    if (!writeFailureLogged_) {
      Log::Write("Preferences: " + error + "; keeping preferences in memory until a save succeeds");
      writeFailureLogged_ = true;
    }
    return false;
  }
  writeFailureLogged_ = false;
  return true;
}

}  // namespace engine
