/*
 * Takes a non-blocking exclusive flock on a file in the folder and keeps its descriptor, which is
 * what holds the lock; closing it in the destructor lets go.
 */
#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  std::error_code made;
  // The result is not checked: if the folder is still missing, the open below fails and gives the
  // reason.
  std::filesystem::create_directories(folder, made);
  const std::string path = (folder / kFileName).string();
  // Never through a planted link; a read-only folder still has a lock file from an earlier run to open.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool busy = errno == EWOULDBLOCK;
    error = busy ? "another process holds " + path : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    return busy ? Result::Busy : Result::Unavailable;
  }
  // An earlier lock is dropped only once the new one is held, so a failed call keeps it.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Locked;
}

}  // namespace engine
