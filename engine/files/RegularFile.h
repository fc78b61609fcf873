#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads files that come from outside the game (saves, scripts, recordings): only a regular file under
// a size cap is read, so a FIFO, a device, a folder or a huge file gets a reason instead of a hang,
// an endless read or gigabytes of memory.
class RegularFile {
 public:
  enum class Problem {
    None,
    Missing,
    NotRegular,  // a folder, a FIFO, a device, a socket
    TooLarge,
    Unreadable,  // no permission, an I/O error
  };

  struct ReadResult {
    Problem problem = Problem::None;
    std::string contents;
    // Why the file was not read, naming it; empty when it was.
    std::string error;
    bool Ok() const { return problem == Problem::None; }
  };

  static constexpr std::size_t kMiB = 1024 * 1024;

  static ReadResult Read(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace engine
