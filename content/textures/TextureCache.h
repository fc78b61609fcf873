#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "engine/render/Texture.h"

namespace content {

// The painted pictures on disk, in the cache folder beside the navigation mesh, so that a launch paints
// nothing: one file named after a hash of the code that paints them (made at build time), read back
// whole or not at all. A missing, damaged or stale file is painted again and written anew, and the files
// of other recipes go.
class TextureCache {
 public:
  using Pictures = std::map<std::string, engine::TextureRef, std::less<>>;
  // Several times what the pictures take; a larger file is not read.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

  explicit TextureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The hash of the texture recipes this build paints with.
  static const char* RecipesHash();
  std::filesystem::path File() const;
  // Every picture in the file; none when it is missing, or (with a log line) damaged.
  Pictures Load() const;
  // Replaces the file with these pictures; false, logged, when it cannot be written.
  bool Save(const Pictures& pictures) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace content
