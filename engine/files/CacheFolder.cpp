#include "engine/files/CacheFolder.h"

#include <system_error>

#include "engine/prefs/AtomicFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The kinds of file a cache folder holds.
constexpr std::string_view kKinds[] = {"navmesh-", "textures-"};

bool StartsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

bool IsCacheName(std::string_view name) {
  for (std::string_view kind : kKinds) {
    if (StartsWith(name, kind)) return true;
  }
  return false;
}

bool IsTemporaryName(std::string_view name) {
  return IsCacheName(name) && name.find(".bin.tmp") != std::string_view::npos;
}

// Calls visit(path, name) for each entry of the folder; none when it cannot be read.
template <class Visit>
void EachEntry(const fs::path& folder, Visit visit) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    visit(it->path(), it->path().filename().string());
  }
}

// A file, a link or a special file goes; a folder of that name goes with what is in it.
void RemoveEntry(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(path, error))) {
    fs::remove_all(path, error);
  } else {
    fs::remove(path, error);
  }
}

}  // namespace

bool CacheFolder::Make(const fs::path& folder, std::string& error) {
  std::error_code failed;
  if (!fs::is_directory(folder, failed) && fs::exists(fs::symlink_status(folder, failed))) fs::remove(folder, failed);
  fs::create_directories(folder, failed);
  if (fs::is_directory(folder, failed)) return true;
  error = "cannot make the cache folder " + folder.string() + (failed ? " (" + failed.message() + ")" : "");
  return false;
}

void CacheFolder::RemoveTemporaries(const fs::path& folder) {
  EachEntry(folder, [](const fs::path& path, const std::string& name) {
    if (IsTemporaryName(name)) RemoveEntry(path);
  });
}

bool CacheFolder::Replace(const fs::path& file, std::string_view bytes, std::string& error) {
  std::error_code failed;
  if (fs::is_directory(fs::symlink_status(file, failed))) fs::remove_all(file, failed);
  return AtomicFile::Write(file, bytes, &error);
}

void CacheFolder::RemoveOtherEntries(const fs::path& folder, std::string_view prefix, const fs::path& keep) {
  const std::string kept = keep.filename().string();
  EachEntry(folder, [&](const fs::path& path, const std::string& name) {
    const bool ofTheKind = StartsWith(name, prefix) && name.size() > 4 && name.substr(name.size() - 4) == ".bin";
    if (ofTheKind && name != kept) RemoveEntry(path);
  });
}

void CacheFolder::RemoveOld(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(folder, error))) return;
  EachEntry(folder, [](const fs::path& path, const std::string& name) {
    if (IsCacheName(name)) RemoveEntry(path);
  });
  // Only when nothing else was kept there.
  fs::remove(folder, error);
}

}  // namespace engine
