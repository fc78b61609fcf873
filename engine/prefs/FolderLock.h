#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Keeps a second game off a save folder: an advisory lock on a file in the folder, held while the
// object lives and released by the kernel when the process dies, however it dies.
class FolderLock {
 public:
  static constexpr const char* kFileName = "yoake.lock";

  enum class Result {
    Locked,
    Busy,         // another process holds the folder
    Unavailable,  // the lock file cannot be made or opened (a read-only or missing folder)
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Creates the folder when missing. The error says why the result is not Locked.
  Result Acquire(const std::filesystem::path& folder, std::string& error);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
