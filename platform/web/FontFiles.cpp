#include "platform/FontFiles.h"

#include <sys/stat.h>

namespace platform {

// The page's data package holds each family cut down to the characters the game's texts use, as
// /fonts/<family>.ttf.
std::optional<std::string> FontFiles::Find(const std::string& family) {
  const std::string path = "/fonts/" + family + ".ttf";
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return path;
}

}  // namespace platform
