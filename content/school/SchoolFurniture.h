#pragma once

#include <string>
#include <vector>

#include "content/school/SchoolMap.h"

namespace content {

enum class FurnitureKind {
  Desk,          // a pupil's desk, its front (+z of its own frame) toward the blackboard
  Chair,         // behind its desk
  TeacherDesk,   // before the blackboard
  Blackboard,    // hung on a classroom's front wall
  DoorLeaf,      // a classroom's sliding door, slid open along the corridor face of its wall
  ShoeLocker,    // by the exit
  Locker,        // steel lockers against a corridor wall
  Extinguisher,  // a fire extinguisher's box standing against a corridor wall
  NoticeBoard,   // hung on a corridor wall
};

// Standing by walls and seen from the corridors; the rest stand inside the rooms.
constexpr bool AgainstWall(FurnitureKind kind) {
  return kind != FurnitureKind::Desk && kind != FurnitureKind::Chair && kind != FurnitureKind::TeacherDesk;
}

// One piece of the school's furniture, in its own frame: x across, y up, z toward its front.
struct FurniturePiece {
  FurnitureKind kind = FurnitureKind::Desk;
  std::string place;         // the area (or, for a wall's fittings, the wall) it belongs to
  engine::Vec3 position{0};  // the floor (or wall foot) point under its frame's origin
  float yaw = 0;             // degrees about y: its front's heading
  float tilt = 0;            // degrees fallen over about its own x axis; it lies on the floor

  // Its own frame's bounds.
  static engine::Vec3 Min(FurnitureKind kind);
  static engine::Vec3 Max(FurnitureKind kind);
  // From its own frame to the world, fallen over and resting on its floor.
  engine::Mat4 Placement() const;
  // The plan's rectangle it covers.
  Rect Footprint() const;
  int Storey() const;
};

// Where the furniture stands: rows of desks with their chairs in every classroom (some pushed askew,
// a few knocked over, none near a point the game uses), the teacher's desk and the blackboard at the
// front, the classrooms' door leaves, and the corridor fittings. The same every run.
class SchoolFurniture {
 public:
  static std::vector<FurniturePiece> Place(const SchoolMap& map);
  static const std::vector<FurniturePiece>& Standard();
  // Every point of the map that the game puts something on or sends someone to.
  static std::vector<Anchor> KeptClear(const SchoolMap& map);
};

}  // namespace content
