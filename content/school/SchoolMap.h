#pragma once

#include <vector>

#include "content/school/SchoolParts.h"
#include "game/tasks/TaskDetail.h"

namespace game {
class TaskPlacer;
}  // namespace game

namespace content {

// The school as data: one plan from which its meshes, colliders, navigation input and paper map are all made.
//
// Three long corridors run east-west: the main one at z 0 (three storeys), the north one at z 19.5 and
// the south one at z -19.5, joined by short corridors at x 18.6, -3.4, 35.1 and 46. A two-storey wing
// runs south along x -26.5 to the locker room. Classrooms line one side of each corridor; stairwells
// open off the main corridor's two ends, the east corridor and the wing. The walls that tasks hang on
// (z 20.98, 1.48, -18.02 and x -25.02) keep a solid face at picture height, so their windows sit high.
// The north corridor's west end (x < 8 on the ground floor, with the library) has no other way in: the
// story's replacement glass lies there, so the player passes the story point (8, 0, 19.5) to fetch it.
// The trap field is a closed room on a storey of its own, far away and high above.
struct SchoolMap {
  static constexpr int kStoreys = 3;
  static constexpr int kTrapFieldFloor = 10;

  std::vector<Slab> slabs;
  std::vector<Wall> walls;
  std::vector<Stair> stairs;
  std::vector<Area> areas;
  // Render-only ground around the buildings, at -kFoundationDepth.
  Rect ground;

  Anchor playerStart;
  Anchor goal;           // the exit door's leaf: its middle at floor level, facing into the building
  Anchor crackedWindow;  // the middle of the cracked window's pane
  engine::Vec2 crackedWindowSize{0};
  Anchor newWindow;       // the replacement glass, leaning in the library
  Anchor storyPointLeft;  // passing it tells that the player has left the cracked window
  Anchor storyPointBack;  // reaching it again brings the strange guy out
  Anchor strangeGuyWait;
  Anchor lockerPlace;
  Anchor trashPlace;
  Anchor trapfield;  // the trap field's start, on its floor
  Anchor trapGoal;   // the trap field's goal, on its floor
  engine::Vec3 trapGoalSize{0};
  std::vector<Anchor> navKeys;
  std::vector<Anchor> strangeGuySpots;
  std::vector<Anchor> distributions;
  // Where the task placer puts tasks: lines at a fixed z, then lines at a fixed x, for tasks standing on
  // the floor and for pictures on the walls (the walls' faces, on their corridor side).
  std::vector<game::TaskDetail> floorLinesZ;
  std::vector<game::TaskDetail> floorLinesX;
  std::vector<game::TaskDetail> wallLinesZ;
  std::vector<game::TaskDetail> wallLinesX;
  // The last night's flood: a surface at this height over the whole ground floor.
  float floodLevel = 0.5f;

  // Every storey that has a slab, lowest first (the trap field's included).
  std::vector<int> Storeys() const;
  std::vector<Rect> SlabsOn(int storey) const;
  std::vector<const Stair*> StairsThrough(int storey) const;
  // The walkable floor of a storey: its slabs without the stairwells that pass through it.
  std::vector<Rect> FloorsOn(int storey) const;

  // Hands the task placer its lines.
  void SetTaskLinesOn(game::TaskPlacer& placer) const;

  // The game's school.
  static const SchoolMap& Standard();
};

}  // namespace content
