#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/render/Mesh.h"

namespace engine {

// Keeps built navigation meshes on disk, one file per geometry and settings, so that a scene starts
// without running Recast. The app gives its cache folder.
class NavMeshCache {
 public:
  // The mesh from the folder, or built and stored there when its file is missing or damaged
  // (one log line). A folder that cannot be written only costs the rebuild next time.
  static std::shared_ptr<const NavMeshData> LoadOrBuild(const Mesh& geometry, const NavMeshSettings& settings,
                                                        const std::filesystem::path& folder);

  // Names the cache entry: changes with the geometry, the settings and the file layout.
  static std::uint64_t Key(const Mesh& geometry, const NavMeshSettings& settings);
  static std::filesystem::path FilePath(const std::filesystem::path& folder, std::uint64_t key);

  // Null when the file is missing or damaged, or belongs to another key.
  static std::shared_ptr<const NavMeshData> Load(const std::filesystem::path& file, std::uint64_t key,
                                                 const NavMeshSettings& settings);
  // Written to a temporary file first and renamed over the old one, so a reader never sees half a file.
  static bool Save(const NavMeshData& data, const std::filesystem::path& file, std::uint64_t key);

  // Far larger than any mesh of the school; a larger file is not read.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;
};

}  // namespace engine
