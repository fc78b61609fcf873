/*
 * Reads a file whole through a single descriptor: opens it, checks its kind and size, then fills a
 * buffer until read reports the end. Failures leave through Refuse, so a result holds either the
 * contents or a problem with its message.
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

RegularFile::ReadResult Refuse(RegularFile::Problem problem, const std::string& error) {
  RegularFile::ReadResult result;
  result.problem = problem;
  result.error = error;
  return result;
}

std::string SizeText(std::size_t bytes) {
  if (bytes % RegularFile::kMiB == 0) return std::to_string(bytes / RegularFile::kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

RegularFile::ReadResult RegularFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
  const std::string name = path.string();
  // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting for one.
  const Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.Get() < 0) {
    if (errno == ENOENT) return Refuse(Problem::Missing, name + " does not exist");
    return Refuse(Problem::Unreadable, "cannot read " + name + ": " + std::strerror(errno));
  }
  struct stat status {};
  // Asks the open descriptor, not the path, so the answer holds for the very file read below even
  // if the path is replaced meanwhile.
  if (::fstat(file.Get(), &status) != 0) {
    return Refuse(Problem::Unreadable, "cannot read " + name + ": " + std::strerror(errno));
  }
  if (S_ISDIR(status.st_mode)) return Refuse(Problem::NotRegular, name + " is a folder, not a file");
  if (!S_ISREG(status.st_mode)) return Refuse(Problem::NotRegular, name + " is not a regular file");
  const std::string tooLarge = name + " is larger than " + SizeText(maxBytes);
  if (static_cast<std::size_t>(status.st_size) > maxBytes) return Refuse(Problem::TooLarge, tooLarge);

  ReadResult result;
  result.contents.resize(static_cast<std::size_t>(status.st_size));
  std::size_t filled = 0;
  // The reported size is only a first guess. A full buffer doubles, to at least 4096 bytes but no
  // further than one past the cap, so read always has room and a return of 0 means the end. With a
  // large cap, a 10000-byte file fills its buffer, which grows to 20000; the next read gives 0 and
  // the loop stops.
  while (true) {
    // One byte past the cap tells a file that grew while it was read.
    if (filled == result.contents.size()) {
      if (filled > maxBytes) return Refuse(Problem::TooLarge, tooLarge);
      result.contents.resize(std::min(maxBytes + 1, std::max<std::size_t>(filled * 2, 4096)));
    }
    const ssize_t got = ::read(file.Get(), result.contents.data() + filled, result.contents.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Refuse(Problem::Unreadable, "cannot read " + name + ": " + std::strerror(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) return Refuse(Problem::TooLarge, tooLarge);
  // Cuts off the unused tail, which resize had filled with zeros.
  result.contents.resize(filled);
  return result;
}

}  // namespace engine
