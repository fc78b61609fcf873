#pragma once

#include "content/school/SchoolParts.h"
#include "content/school/ShapeSink.h"

namespace content {

// A wall's faces on each of its storeys: both sides with the openings cut out, the ends, the insides of
// the openings, the glass, window frames and door trims. The exit door's leaf and the cracked window's
// pane are solid here but drawn by their own objects.
class WallShapes {
 public:
  static void Add(const Wall& wall, ShapeSink& sink);
};

}  // namespace content
