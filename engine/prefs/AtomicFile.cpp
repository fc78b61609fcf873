#include "engine/prefs/AtomicFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

namespace engine {

namespace {

constexpr const char* kTemporaryMark = ".tmp-";
// What a new file asks for; the process's umask takes away what its user does not want.
constexpr mode_t kNewFileMode = 0666;

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(FileSystemCalls& calls, int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = calls.Write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string RandomSuffix() {
  static std::mt19937_64 generator{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(8, ' ');
  for (char& letter : suffix) letter = kLetters[generator() % (sizeof kLetters - 1)];
  return suffix;
}

// The old file's own permission bits, so that replacing it does not open it up or lock its owner out;
// none for a link, which is replaced and not followed, so its target's bits are not copied either.
std::optional<mode_t> OldMode(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  return std::nullopt;
}

// A new file under a name nobody else uses: O_EXCL refuses any existing entry, a planted link included.
int CreateTemporary(FileSystemCalls& calls, const std::filesystem::path& path, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path;
    temporary += kTemporaryMark + RandomSuffix();
    const int fd = calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error,
                       FileSystemCalls& calls) {
  const std::optional<mode_t> mode = OldMode(path);
  std::filesystem::path temporary;
  const int fd = CreateTemporary(calls, path, temporary);
  if (fd < 0) return Fail(error, "cannot create a temporary file beside " + path.string());
  auto abandon = [&](const std::string& what) {
    Fail(error, what);
    const int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    return false;
  };
  // The umask may have taken bits the old file had.
  if (mode && ::fchmod(fd, *mode) != 0) {
    calls.Close(fd);
    return abandon("cannot set the permissions of " + temporary.string());
  }
  if (!WriteAll(calls, fd, contents)) {
    const int saved = errno;
    calls.Close(fd);
    errno = saved;
    return abandon("cannot write " + temporary.string());
  }
  if (calls.Sync(fd) != 0) {
    const int saved = errno;
    calls.Close(fd);
    errno = saved;
    return abandon("cannot flush " + temporary.string() + " to the device");
  }
  if (calls.Close(fd) != 0) return abandon("cannot write " + temporary.string());
  if (calls.Rename(temporary.c_str(), path.c_str()) != 0) return abandon("cannot replace " + path.string());
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  const int folderFd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (folderFd < 0) return Fail(error, "cannot open the folder " + folder.string() + " to flush it");
  // Some file systems cannot flush a folder at all (EINVAL); there the rename is as durable as it gets.
  if (calls.Sync(folderFd) != 0 && errno != EINVAL) {
    Fail(error, "cannot flush the folder " + folder.string() + " to the device");
    calls.Close(folderFd);
    return false;
  }
  calls.Close(folderFd);
  return true;
}

bool AtomicFile::IsTemporaryOf(const std::filesystem::path& path, const std::filesystem::path& candidate) {
  if (candidate.parent_path() != path.parent_path()) return false;
  const std::string name = candidate.filename().string();
  // The bare ".tmp" is the name older versions used.
  const std::string base = path.filename().string() + ".tmp";
  return name == base || name.rfind(path.filename().string() + kTemporaryMark, 0) == 0;
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path candidate = folder / it->path().filename();
    if (!IsTemporaryOf(folder / path.filename(), candidate)) continue;
    // A link is removed itself, never what it points to; a folder of that name is not ours.
    const auto status = std::filesystem::symlink_status(candidate, error);
    if (error || std::filesystem::is_directory(status)) continue;
    std::filesystem::remove(candidate, error);
  }
}

}  // namespace engine
