#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

// Rays against a triangle mesh the way the physics layer sees it: front faces only, nearest hit.
// Triangles are binned on a plan grid, so rays should be short or vertical.
class SchoolProbe {
 public:
  struct Hit {
    float distance = 0;
    engine::Vec3 point{0};
    engine::Vec3 normal{0};
  };

  explicit SchoolProbe(const engine::Mesh& mesh, float cell = 2.0f);

  std::optional<Hit> Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance) const;

  // Why a standing object of the given radius would not fit at the floor point, or "" when it does:
  // floor right under it (sloping no more than minNormalY allows), no wall within the radius up to head height, nothing
  // overhead.
  std::string FreeFloor(const engine::Vec3& floorPoint, float radius, float minNormalY = 0.99f) const;

 private:
  long long Key(int i, int j) const { return (static_cast<long long>(i) << 32) ^ static_cast<unsigned>(j); }
  int CellOf(float v) const;

  const engine::Mesh& mesh_;
  float cell_;
  std::unordered_map<long long, std::vector<std::uint32_t>> bins_;
};
