#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/nav/NavMeshSettings.h"

class dtNavMesh;

namespace engine {

struct DetourNavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using DetourNavMeshPtr = std::unique_ptr<dtNavMesh, DetourNavMeshDeleter>;

// A finished navigation mesh (Detour tiles) and the settings it was built with. Immutable once made,
// so one mesh can be shared by every scene that loads the same map.
class NavMeshData {
 public:
  NavMeshData(DetourNavMeshPtr mesh, const NavMeshSettings& settings);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  const dtNavMesh& Mesh() const { return *mesh_; }
  const NavMeshSettings& Settings() const { return settings_; }
  int TileCount() const;
  int PolygonCount() const;

  // Every tile as one block of bytes, for the cache. FromBytes reverses it and gives null for bytes
  // that do not form a mesh (truncated, or not tiles at all).
  std::vector<unsigned char> ToBytes() const;
  static std::shared_ptr<const NavMeshData> FromBytes(std::span<const unsigned char> bytes,
                                                      const NavMeshSettings& settings);

 private:
  DetourNavMeshPtr mesh_;
  NavMeshSettings settings_;
};

}  // namespace engine
