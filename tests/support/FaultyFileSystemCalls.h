#pragma once

#include <cerrno>

#include "engine/prefs/FileSystemCalls.h"

namespace testsupport {

// The real file system calls, but one step of a file replacement fails as a failing disk would.
class FaultyFileSystemCalls : public engine::FileSystemCalls {
 public:
  enum class Step { None, Create, Write, FileSync, Close, Rename, FolderOpen, FolderSync };

  explicit FaultyFileSystemCalls(Step failing = Step::None, int error = EIO) : failing_(failing), error_(error) {}
  // The step fails from now on, every time it comes.
  void FailAt(Step step, int error = EIO) {
    failing_ = step;
    error_ = error;
  }

  int Open(const char* path, int flags, mode_t mode) override {
    const bool folder = (flags & O_DIRECTORY) != 0;
    if (Fails(folder ? Step::FolderOpen : Step::Create)) return -1;
    const int fd = FileSystemCalls::Open(path, flags, mode);
    if (folder) folderFd_ = fd;
    return fd;
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (Fails(Step::Write)) return -1;
    return FileSystemCalls::Write(fd, data, size);
  }
  // A file replacement flushes the file first, then the folder; fds tell them apart.
  int Sync(int fd) override {
    if (Fails(fd == folderFd_ ? Step::FolderSync : Step::FileSync)) return -1;
    return FileSystemCalls::Sync(fd);
  }
  int Close(int fd) override {
    const bool folder = fd == folderFd_;
    if (folder) folderFd_ = -1;
    if (!folder && Fails(Step::Close)) {
      FileSystemCalls::Close(fd);
      return -1;
    }
    return FileSystemCalls::Close(fd);
  }
  int Rename(const char* from, const char* to) override {
    if (Fails(Step::Rename)) return -1;
    return FileSystemCalls::Rename(from, to);
  }

 private:
  bool Fails(Step step) {
    if (step != failing_) return false;
    errno = error_;
    return true;
  }

  Step failing_;
  int error_;
  int folderFd_ = -1;
};

}  // namespace testsupport
