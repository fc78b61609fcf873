#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "DetourNavMesh.h"
#include "engine/core/Math.h"

namespace engine {
class NavMeshData;
}  // namespace engine

namespace autoplay {

// Where a runner is cornered, worked out once from a navigation mesh. The mesh's floor is sampled on a fine grid; a
// choke is any place where the floor within kChokeRadius of it spans the passage across (a door, a corridor's width).
// What one choke cuts off from the rest of its storey lies in a dead end, unless it is larger than kLargestDeadEnd;
// the rest lies on a loop, where a runner can go on round and out of a pursuer's sight. A stair joins no loop (the
// pursuer gains on every flight), so each storey's loops are its own; a stair's flights are told apart as places
// where the line of sight breaks round a landing.
class BotDeadEnds {
 public:
  // Wider than half the walkable width of a corridor or a door, narrower than half a room.
  static constexpr float kChokeRadius = 2.0f;
  // What a choke cuts off and is larger than this (a wing of the school) has room for loops of its own.
  static constexpr float kLargestDeadEnd = 600;
  // The grid's spacing: finer than the gap a wall leaves between the floors on its two sides.
  static constexpr float kCell = 0.5f;
  // The floor a grid step away rising more than this (and less than a storey) is a stair's.
  static constexpr float kStairRise = 0.1f;

  struct Place {
    bool onLoop = true;
    bool onStair = false;
    // In a dead end: how far in along the floor from its mouth, the nearest place of the loop, and where that is.
    float depth = 0;
    engine::Vec3 mouthAt{0};
  };

  explicit BotDeadEnds(const dtNavMesh& mesh);
  // The same mesh is loaded by every night: its dead ends are worked out for the first and kept while it lasts.
  static std::shared_ptr<const BotDeadEnds> Of(const std::shared_ptr<const engine::NavMeshData>& mesh);

  // A run from `here` (the player's feet) to `end` goes deeper into a dead end, and a pursuer could be at its way
  // out before the player has got back there.
  static bool Cornering(const Place& here, const engine::Vec3& feet, const Place& end,
                        const std::vector<engine::Vec3>& pursuers);

  // The place of the floor nearest a point on the mesh; off the floor sampled, a place on a loop.
  const Place& At(const engine::Vec3& point) const;

 private:
  struct Sample {
    engine::Vec3 at{0};
    int island = -1;
  };

  static std::int64_t Key(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }
  void SamplePolygons(const dtNavMesh& mesh);
  void Join();
  void FindIslands();
  // Cuts the floor at every narrow place in turn; what a cut parts from the bulk of its island is a dead end.
  void CutAtChokes();
  // How deep each dead end's samples lie, from the nearest sample of a loop.
  void MeasureDepths();

  std::vector<Sample> samples_;
  std::vector<Place> places_;
  // The samples over each grid cell, and each sample's neighbours on the floor (from next_[i] to next_[i + 1]).
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
  std::vector<int> nextStart_;
  std::vector<int> next_;
  int islands_ = 0;
  Place unknown_;
};

}  // namespace autoplay
