#pragma once

#include "content/school/SchoolMap.h"
#include "content/school/ShapeSink.h"

namespace content {

// Per storey: the walkable floor (solid, facing up only), the slab's edges, the ceiling (drawn only:
// nothing above the player's head stops a ray), and the roof where no storey lies above. Plus the
// ground around the buildings.
class SlabShapes {
 public:
  static void Add(const SchoolMap& map, ShapeSink& sink);
};

}  // namespace content
