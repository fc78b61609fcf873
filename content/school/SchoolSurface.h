/*
 * Lists the kinds of surface a piece of the school can have, with an array for looping over them
 * and a lower-case name for each.
 */
#pragma once

#include <string_view>

namespace content {

// What a piece of the school is made of: the renderer gives each its own material.
enum class SchoolSurface { Floor, Wall, Ceiling, Roof, Stairs, Glass, Door, Frame, Ground };

// Kept by hand in the enum's order: a new surface must be added here too, or loops over this array
// will miss it.
inline constexpr SchoolSurface kSchoolSurfaces[] = {
    SchoolSurface::Floor, SchoolSurface::Wall, SchoolSurface::Ceiling, SchoolSurface::Roof,   SchoolSurface::Stairs,
    SchoolSurface::Glass, SchoolSurface::Door, SchoolSurface::Frame,   SchoolSurface::Ground,
};

// Usable at compile time; the views point at string literals, so they stay valid for the whole
// run.
constexpr std::string_view SurfaceName(SchoolSurface surface) {
  switch (surface) {
    case SchoolSurface::Floor:
      return "floor";
    case SchoolSurface::Wall:
      return "wall";
    case SchoolSurface::Ceiling:
      return "ceiling";
    case SchoolSurface::Roof:
      return "roof";
    case SchoolSurface::Stairs:
      return "stairs";
    case SchoolSurface::Glass:
      return "glass";
    case SchoolSurface::Door:
      return "door";
    case SchoolSurface::Frame:
      return "frame";
    case SchoolSurface::Ground:
      return "ground";
  }
  // Reached just for a value outside the enum.
  return "";
}

}  // namespace content
