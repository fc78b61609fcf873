#pragma once

#include <vector>

#include "content/school/SchoolParts.h"
#include "content/school/ShapeSink.h"

namespace content {

// A stairwell's parts. Per storey: the first flight up lane A to the half landing, the second back down
// lane B to the next floor, directly under the next storey's flights (4 units of headroom everywhere).
class StairShapes {
 public:
  // Its sides and end, the spine between the lanes, the lintels over the open side, the wall that closes
  // the space under the lowest second flight, and the rail where the first flight's well opens at the top.
  static std::vector<Wall> Walls(const Stair& stair);
  // The flights and landings: tops walkable and solid, undersides drawn only.
  static void Add(const Stair& stair, ShapeSink& sink);

  static constexpr float kLintelBottom = 2.8f;
  static constexpr float kRailHeight = 1.1f;
};

}  // namespace content
