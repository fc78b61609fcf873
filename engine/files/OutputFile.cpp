/*
 * Gathers text in memory and flushes it to a descriptor once 64 KiB have collected, with the rest
 * going out at Close. error_ is the shared switch: once Fail has filled it, no more bytes are
 * written until Open clears it.
 */
#include "engine/files/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

OutputFile::~OutputFile() {
  // Text still in the buffer is dropped here; Close must run first to write it.
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) Close();
  path_ = path.string();
  buffer_.clear();
  error_.clear();
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd_ < 0) {
    Fail("cannot create");
    return false;
  }
  return true;
}

void OutputFile::Write(std::string_view text) {
  if (fd_ < 0 || Failed()) return;
  buffer_.append(text);
  if (buffer_.size() >= kBufferSize) Flush();
}

void OutputFile::Flush() {
  std::string_view rest = buffer_;
  // write may take only part of the text, so each pass goes on from the first byte not yet taken.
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
  // Keeps the first reason only, and reads errno, so it must directly follow the failed call.
  if (error_.empty()) error_ = what + " " + path_ + ": " + std::strerror(errno);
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
