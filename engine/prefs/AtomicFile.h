#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/FileSystemCalls.h"

namespace engine {

// Replaces a file so that a crash or power loss leaves either the old contents or the new, never a mix:
// the text goes to a temporary file of its own in the same folder (created exclusively, never through
// a link, with the old file's own permissions or, for a new file, those the umask leaves), is flushed to the device,
// renamed over the old one, and the folder is flushed so that the rename lasts.
class AtomicFile {
 public:
  // False with a readable reason when the file could not be replaced for good. Every failure before
  // the rename leaves the old file untouched; a failed flush of the folder after it leaves the new
  // file in place whose rename may not outlive a power loss, and is reported as a failure too.
  static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr,
                    FileSystemCalls& calls = FileSystemCalls::System());

  // A temporary file that a write to path makes and that a crash may leave behind.
  static bool IsTemporaryOf(const std::filesystem::path& path, const std::filesystem::path& candidate);
  // Removes the temporary files a crash left beside path; only while no other process writes it.
  static void RemoveStaleTemporaries(const std::filesystem::path& path);
};

}  // namespace engine
