#pragma once

#include <vector>

#include "content/school/SchoolMap.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace content {

// The paper map's pictures: each storey's plan in ink on the same old paper, drawn at the map's own
// scale, so a ring or marker put at a world point's map coordinates lands on that point's corridor.
// Corridors carry a grey wash, rooms a faint hatch, stairwells their treads. The paper reaches as far
// past the plan as a ring can lie from a task, so that no ring leaves it.
struct SchoolMapPicture {
  std::vector<engine::TextureRef> floors;  // the ground floor first
  // The map coordinates of the picture's lower left and upper right corners.
  engine::Vec2 mapMin{0};
  engine::Vec2 mapMax{0};
  float pixelsPerMapUnit = 1;

  // Where the picture goes on the map panel, in the panel's units: its middle and its size.
  engine::Vec2 Centre() const { return (mapMin + mapMax) * 0.5f; }
  engine::Vec2 Size() const { return mapMax - mapMin; }
  // The texture pixel (row 0 at the bottom) under a map point.
  engine::Vec2 PixelAt(engine::Vec2 mapPoint) const { return (mapPoint - mapMin) * pixelsPerMapUnit; }

  static constexpr engine::Color kPaper{0.90f, 0.85f, 0.72f, 1};
  static constexpr engine::Color kInk{0.16f, 0.12f, 0.10f, 1};
  static constexpr engine::Color kCorridorWash{0.64f, 0.69f, 0.74f, 1};

  // ringReach: how far in map units a ring's edge can lie from its task's true place.
  static SchoolMapPicture Draw(const SchoolMap& map, float ringReach, float pixelsPerMapUnit = 1);
};

}  // namespace content
