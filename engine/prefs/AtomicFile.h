#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file so that a crash or power loss leaves either the old contents or the new, never a mix:
// the text goes to a temporary file in the same folder, is flushed to the device, then renamed over the old one.
class AtomicFile {
 public:
  // False with a readable reason when the file could not be replaced; the old file is then untouched.
  static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
  static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};

}  // namespace engine
