#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace engine {

// The system calls that replace a file on disk, behind one seam so that tests can make any one of
// them fail the way a full disk or a failing device would.
class FileSystemCalls {
 public:
  virtual ~FileSystemCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
  virtual ssize_t Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
  virtual int Sync(int fd) { return ::fsync(fd); }
  virtual int Close(int fd) { return ::close(fd); }
  virtual int Rename(const char* from, const char* to) { return ::rename(from, to); }

  // The real calls.
  static FileSystemCalls& System();
};

}  // namespace engine
