#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

// The records the school plan is written in. All lengths in world units; x right (east), z forward
// (north), y up. A storey's floor is at storey × kStoreyHeight.
namespace content {

inline constexpr float kStoreyHeight = 4.0f;
// Height of the ceiling above its floor; the slab of the storey above fills the rest.
inline constexpr float kCeilingHeight = 3.8f;
inline constexpr float kSlabThickness = kStoreyHeight - kCeilingHeight;
// The ground floor stands this much above the ground outside.
inline constexpr float kFoundationDepth = 0.3f;
inline constexpr float kWallThickness = 0.2f;

inline constexpr float StoreyY(int storey) { return static_cast<float>(storey) * kStoreyHeight; }

// An axis-aligned rectangle of the ground plan.
struct Rect {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

  float Width() const { return maxX - minX; }
  float Depth() const { return maxZ - minZ; }
  bool Empty() const { return maxX <= minX || maxZ <= minZ; }
  // Inside, with the border counted in.
  bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
  bool Overlaps(const Rect& other) const {
    return minX < other.maxX && other.minX < maxX && minZ < other.maxZ && other.minZ < maxZ;
  }
  bool operator==(const Rect&) const = default;
};

// A floor slab: the ground plan of one building block, walls included, on a range of storeys.
struct Slab {
  std::string name;
  Rect area;
  int firstFloor = 0;
  int lastFloor = 0;
};

enum class Run { AlongX, AlongZ };

enum class OpeningKind {
  Door,           // a doorway with a frame
  Window,         // glazed, at sill height
  HighWindow,     // glazed, above head height: the walls that tasks hang on keep a solid face at 1.5
  CrackedWindow,  // a high window whose pane is the story's prop: frame and collider, no glass drawn
  ExitDoor,       // the way out: a doorway closed by the goal's door leaf
};

// A hole through a wall, repeated on each storey of the wall.
struct Opening {
  OpeningKind kind = OpeningKind::Door;
  float from = 0, to = 0;     // along the wall's run
  float bottom = 0, top = 0;  // above the storey's floor
};

Opening Door(float from, float to);
Opening ExitDoor(float from, float to);
Opening Window(float from, float to);
Opening HighWindow(float from, float to);
Opening CrackedWindow(float from, float to);
// count windows of the given width spread evenly over [from, to].
std::vector<Opening> Windows(OpeningKind kind, float from, float to, int count, float width);

// A straight wall: a box that runs along x (its thickness between two z values) or along z.
struct Wall {
  std::string name;
  Run run = Run::AlongX;
  float from = 0, to = 0;              // extent along the run
  float acrossMin = 0, acrossMax = 0;  // the fixed coordinate's extent: the wall's thickness
  int firstFloor = 0;
  int lastFloor = 0;
  std::vector<Opening> openings;
  float bottom = 0;            // above each storey's floor: lintels start higher
  float top = kCeilingHeight;  // above each storey's floor: rails stop lower
};

// A stairwell of two ramps per storey with a half landing between them, opening onto a corridor.
// Flights run along `inward` from the open side; lane A (the first flight up) lies at lateral 0..2,
// the spine wall next to it, lane B (the second flight) beyond, along `lateral`.
struct Stair {
  std::string name;
  engine::Vec2 origin;   // (x, z) of the open side's corner at lateral 0
  engine::Vec2 inward;   // a unit axis
  engine::Vec2 lateral;  // a unit axis across inward
  int firstFloor = 0;
  int lastFloor = 1;

  static constexpr float kLaneWidth = 2.0f;
  static constexpr float kSpine = 0.2f;
  static constexpr float kWidth = 2 * kLaneWidth + kSpine;
  static constexpr float kFlight = 5.0f;  // rises half a storey: 21.8 degrees
  static constexpr float kLanding = 3.0f;
  static constexpr float kDepth = kFlight + kLanding;

  // World (x, z) of a point given along inward (d) and lateral (s).
  engine::Vec2 At(float d, float s) const { return origin + inward * d + lateral * s; }
  // The stairwell inside its walls.
  Rect Shaft() const;
};

enum class AreaKind { Corridor, Room, Courtyard };

// A named part of the plan, for the paper map and for finding one's way in the data.
struct Area {
  std::string name;
  AreaKind kind = AreaKind::Room;
  Rect area;
  int firstFloor = 0;
  int lastFloor = 0;
};

// A named point of the plan with the yaw (degrees about y) that an object put there takes.
struct Anchor {
  std::string name;
  engine::Vec3 position{0};
  float yaw = 0;
};

}  // namespace content
