/*
 * Opening settles all that later reads rely on: the constructor opens the path, asks the open
 * descriptor for its kind and size, and stores either a budget of bytes or a problem with its
 * message. TakeUpTo spends that budget, Take demands an exact size on top, and Read drives a
 * short-lived Reader to fill one string. A refused Reader holds no descriptor and a budget of
 * zero, so it yields no bytes.
 */
#include "engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Only whole multiples are shortened: 2097152 gives "2 MiB", while 1572864 stays "1572864 bytes".
std::string SizeText(std::size_t bytes) {
  if (bytes % RegularFile::kMiB == 0) return std::to_string(bytes / RegularFile::kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

RegularFile::Reader::Reader(const std::filesystem::path& path, std::size_t maxBytes, Links links)
    : name_(path.string()) {
  const std::string& name = name_;
  auto refuse = [&](RegularFile::Problem problem, const std::string& error) {
    problem_ = problem;
    error_ = error;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  };
  // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting for one.
  const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | noFollow);
  if (fd_ < 0) {
    if (errno == ENOENT) {
      refuse(Problem::Missing, name + " does not exist");
      return;
    }
    // Without O_NOFOLLOW this errno means too many links in a row, which is reported below as
    // unreadable.
    if (errno == ELOOP && noFollow) {
      refuse(Problem::NotRegular, name + " is a link, not a file");
      return;
    }
    refuse(Problem::Unreadable, "cannot read " + name + ": " + std::strerror(errno));
    return;
  }
  struct stat status {};
  // Asking the descriptor, not the path, ties the checks to the very file that is read, even if
  // the path is replaced meanwhile.
  if (::fstat(fd_, &status) != 0) {
    refuse(Problem::Unreadable, "cannot read " + name + ": " + std::strerror(errno));
    return;
  }
  if (S_ISDIR(status.st_mode)) {
    refuse(Problem::NotRegular, name + " is a folder, not a file");
    return;
  }
  if (!S_ISREG(status.st_mode)) {
    refuse(Problem::NotRegular, name + " is not a regular file");
    return;
  }
  if (static_cast<std::size_t>(status.st_size) > maxBytes) {
    {
      refuse(Problem::TooLarge, name + " is larger than " + SizeText(maxBytes));
      return;
    }
  }
  remaining_ = static_cast<std::size_t>(status.st_size);
}

RegularFile::Reader::~Reader() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t RegularFile::Reader::TakeUpTo(void* into, std::size_t size) {
  if (fd_ < 0) return 0;
  size = std::min(size, remaining_);
  auto* at = static_cast<char*>(into);
  std::size_t taken = 0;
  while (taken < size) {
    const ssize_t got = ::read(fd_, at + taken, size - taken);
    // A signal that interrupts the call is no failure; the same piece is asked for again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error_ = "cannot read " + name_ + ": " + std::strerror(errno);
      problem_ = Problem::Unreadable;
    }
    if (got <= 0) {
      // Shorter than it was, or failing: nothing more is read from it.
      remaining_ = 0;
      return taken;
    }
    taken += static_cast<std::size_t>(got);
    remaining_ -= static_cast<std::size_t>(got);
  }
  return taken;
}

bool RegularFile::Reader::Take(void* into, std::size_t size) {
  // The budget is tested first, so with 10 bytes left a request for 12 fails and still leaves all
  // 10.
  return size <= remaining_ && TakeUpTo(into, size) == size;
}

RegularFile::ReadResult RegularFile::Read(const std::filesystem::path& path, std::size_t maxBytes, Links links) {
  ReadResult result;
  Reader reader(path, maxBytes, links);
  if (reader.Problem() != Problem::None) {
    result.problem = reader.Problem();
    result.error = reader.Error();
    return result;
  }
  // What the file held when it was opened; a file that grows meanwhile is read as it was.
  result.contents.resize(reader.Remaining());
  // Cuts the string to the bytes that arrived, in case the file shrank after it was opened.
  result.contents.resize(reader.TakeUpTo(result.contents.data(), result.contents.size()));
  if (reader.Problem() != Problem::None) {
    result.problem = reader.Problem();
    result.error = reader.Error();
    result.contents.clear();
  }
  return result;
}

}  // namespace engine
