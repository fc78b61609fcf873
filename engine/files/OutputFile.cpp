/*
 * Writes a file through a buffer over a POSIX descriptor and remembers the first error. The order
 * is Open, any number of Write calls, then Close: text gathers in the buffer and goes out once
 * enough has piled up, and after a failure later writes do nothing until the next Open. Close
 * sends the remainder and tells whether all went well; the destructor only releases the
 * descriptor, without flushing.
 */
#include "engine/files/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) Close();
  path_ = path.string();
  buffer_.clear();
  error_.clear();
  // O_NONBLOCK keeps the open of a FIFO that has no reader from hanging; it fails with ENXIO
  // instead.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd_ < 0) {
    if (errno == ENXIO) {
      error_ = "cannot write " + path_ + ": nothing reads from it";
    } else {
      Fail("cannot create");
    }
    return false;
  }
  // Opened; from here writes wait for a slow reader as they should.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

void OutputFile::Write(std::string_view text) {
  if (fd_ < 0 || Failed()) return;
  buffer_.append(text);
  if (buffer_.size() >= kBufferSize) Flush();
}

void OutputFile::Flush() {
  // write may take only part of the bytes, so rest shrinks by what was accepted; EINTR means a
  // signal came first and the call is repeated.
  std::string_view rest = buffer_;
  while (!rest.empty() && !Failed()) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write");
    } else {
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  buffer_.clear();
}

bool OutputFile::Close() {
  if (fd_ < 0) return !Failed();
  if (!Failed()) Flush();
  // A file system may report a failed write only when the file is closed.
  if (::close(fd_) != 0 && !Failed()) Fail("cannot write");
  fd_ = -1;
  return !Failed();
}

void OutputFile::Fail(const std::string& what) {
  // The first failure is kept, and errno must still be that of the failed call.
  if (error_.empty()) error_ = what + " " + path_ + ": " + std::strerror(errno);
}

std::string OutputFile::Problem(const std::filesystem::path& path) {
  const std::string name = path.string();
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return name + " is a folder, not a file";
    if (::access(name.c_str(), W_OK) != 0) return "cannot write " + name + ": " + std::strerror(errno);
    return {};
  }
  if (errno != ENOENT) return "cannot write " + name + ": " + std::strerror(errno);
  // A bare name such as "out.txt" has no parent path, so the current folder is checked.
  const std::filesystem::path parent = path.parent_path().empty() ? "." : path.parent_path();
  if (::stat(parent.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return "cannot create " + name + ": the folder " + parent.string() + " does not exist";
  }
  if (::access(parent.c_str(), W_OK) != 0) return "cannot create " + name + ": " + std::strerror(errno);
  return {};
}

bool OutputFile::WriteWhole(const std::filesystem::path& path, std::string_view contents, std::string& error) {
  OutputFile file;
  if (file.Open(path)) {
    file.Write(contents);
    file.Close();
  }
  error = file.Error();
  return error.empty();
}

}  // namespace engine
