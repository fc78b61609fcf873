#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads files that come from outside the game (saves, scripts, recordings, caches): only a regular file under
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
  // Whether a link at the path is followed; a cache file is never a link of the game's making.
  enum class Links { Follow, Refuse };

  static ReadResult Read(const std::filesystem::path& path, std::size_t maxBytes, Links links = Links::Follow);

  // A file read piece by piece, for a large one whose copy in memory would be waste. Problem() is None
  // once it is open; every read is bounded by the size the file had when it was opened.
  class Reader {
   public:
    Reader(const std::filesystem::path& path, std::size_t maxBytes, Links links = Links::Follow);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    RegularFile::Problem Problem() const { return problem_; }
    const std::string& Error() const { return error_; }
    // Bytes not yet read of what the file held when opened.
    std::size_t Remaining() const { return remaining_; }
    // Exactly size bytes, or false (the file is shorter, or a read failed).
    bool Take(void* into, std::size_t size);
    // As many as there are up to size; a failed read sets Problem() to Unreadable.
    std::size_t TakeUpTo(void* into, std::size_t size);

   private:
    std::string name_;
    int fd_ = -1;
    RegularFile::Problem problem_ = RegularFile::Problem::None;
    std::string error_;
    std::size_t remaining_ = 0;
  };
};

}  // namespace engine
