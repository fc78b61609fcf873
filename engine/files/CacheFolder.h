#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The folder of files the game can always make again (the navigation mesh, the painted pictures). Each
// is named "<kind>-<key>.bin" and written whole through a temporary file beside it; whatever else stands
// at a cache file's name is no cache and is replaced.
class CacheFolder {
 public:
  // Makes the folder, replacing a file or a dangling link in its place (a link to a folder is kept);
  // false with the reason when it cannot be made.
  static bool Make(const std::filesystem::path& folder, std::string& error);
  // Removes the temporary files that killed writers left; only while no other game fills the folder.
  static void RemoveTemporaries(const std::filesystem::path& folder);
  // Replaces the file with these bytes atomically, a folder in its place removed first.
  static bool Replace(const std::filesystem::path& file, std::string_view bytes, std::string& error);
  // Removes the other entries of the kind that keep names ("<prefix>...bin"): files of other keys.
  static void RemoveOtherEntries(const std::filesystem::path& folder, std::string_view prefix,
                                 const std::filesystem::path& keep);
  // The cache an older version kept elsewhere: its cache files and temporaries go, then the folder if empty.
  static void RemoveOld(const std::filesystem::path& folder);
};

}  // namespace engine
