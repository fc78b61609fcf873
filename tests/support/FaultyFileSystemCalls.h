#pragma once

#include <cerrno>

#include "engine/prefs/FileSystemCalls.h"

namespace testsupport {

// The real file system calls, but one step of a file replacement fails as a failing disk would, or
// every call after the first few fails, which leaves the disk as a kill at that moment would.
class FaultyFileSystemCalls : public engine::FileSystemCalls {
 public:
  enum class Step { None, Create, Write, FileSync, Close, Rename, FolderOpen, FolderSync };

  explicit FaultyFileSystemCalls(Step failing = Step::None, int error = EIO) : failing_(failing), error_(error) {}
  // The step fails from now on, every time it comes.
  void FailAt(Step step, int error = EIO) {
    failing_ = step;
    error_ = error;
  }

  // The first calls succeed; from then on every call fails.
  void StopAfter(int calls) { callsLeft_ = calls; }
  // A call was refused because the calls had stopped.
  bool Stopped() const { return stopped_; }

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
    // The descriptor goes either way, as a kill would close it.
    const bool fails = Fails(folder ? Step::None : Step::Close);
    const int closed = FileSystemCalls::Close(fd);
    return fails ? -1 : closed;
  }
  int Rename(const char* from, const char* to) override {
    if (Fails(Step::Rename)) return -1;
    return FileSystemCalls::Rename(from, to);
  }

 private:
  bool Fails(Step step) {
    if (callsLeft_ == 0) {
      stopped_ = true;
      errno = EIO;
      return true;
    }
    if (callsLeft_ > 0) --callsLeft_;
    if (step == Step::None || step != failing_) return false;
    errno = error_;
    return true;
  }

  Step failing_;
  int error_;
  int folderFd_ = -1;
  int callsLeft_ = -1;
  bool stopped_ = false;
};

}  // namespace testsupport
