/*
 * Points descriptor 2 at /dev/null on construction and puts the saved duplicate back on
 * destruction.
 */
#include "platform/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

QuietStderr::QuietStderr() : saved_(::dup(STDERR_FILENO)) {
  // Flushed first, so text already buffered still reaches the real stream.
  std::fflush(stderr);
  const int null = ::open("/dev/null", O_WRONLY);
  if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
  if (null >= 0) ::close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace platform
