#pragma once

#include <cstdint>

namespace engine {

// How a navigation mesh is built: the agent it is made for and the voxel grid it is made on.
// Lengths in world units, angles in degrees.
struct NavMeshSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  // Cells along one side of a square tile; the map is cut into tiles so that no tile outgrows
  // Detour's 16-bit vertex indices, however large the map.
  int tileSize = 64;
  // Islands smaller than regionMinSize² cells are dropped; regions below regionMergeSize² are merged.
  float regionMinSize = 8.0f;
  float regionMergeSize = 20.0f;
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  int vertsPerPoly = 6;
  // Height detail, in cells: how densely the surface is sampled and how far it may stray.
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;

  // Changes whenever any value changes, so that a cached mesh built with other settings is not reused.
  std::uint64_t Hash() const;
};

}  // namespace engine
