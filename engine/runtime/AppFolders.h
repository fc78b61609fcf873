#pragma once

#include <filesystem>

#include "engine/runtime/RuntimeService.h"

namespace engine {

// Where the app keeps its files: the save folder (preferences) and a cache folder beneath it
// (navigation meshes). Empty paths mean nothing is kept on disk.
class AppFolders : public RuntimeService {
 public:
  std::filesystem::path saveFolder;
  std::filesystem::path CacheFolder() const { return saveFolder.empty() ? saveFolder : saveFolder / "cache"; }
};

}  // namespace engine
