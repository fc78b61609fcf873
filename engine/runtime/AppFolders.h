#pragma once

#include <filesystem>

#include "engine/runtime/RuntimeService.h"

namespace engine {

// Where the app keeps its files: the save folder (preferences) and the cache folder (the navigation
// mesh and the painted pictures, which can always be made again). Empty paths mean nothing is kept on disk.
class AppFolders : public RuntimeService {
 public:
  std::filesystem::path saveFolder;
  std::filesystem::path cacheFolder;
};

}  // namespace engine
