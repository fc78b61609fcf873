/*
 * Holds the school's plan as tables of world coordinates and answers questions about it storey by
 * storey. Small helpers turn spans and centres into openings, walls and named points; one function
 * per part of the building lists its walls, and Make gathers these with the slabs, stairs, areas,
 * story points and task lines into one map. Standard builds that map on first use and shares it
 * from then on. The tables repeat each other's coordinates: a moved wall, door or stairwell has to
 * be followed by its slab, area, points and task lines, as nothing here derives one from another.
 */
#include "content/school/SchoolMap.h"

#include <algorithm>
#include <initializer_list>

#include "content/school/RectSet.h"
#include "game/tasks/TaskPlacer.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

// Keeps the order of the parts and of the openings within them. It lets one wall mix kinds of
// opening, as the north corridor's outer wall does with high windows, the cracked window and
// ordinary windows.
std::vector<Opening> Join(std::initializer_list<std::vector<Opening>> parts) {
  std::vector<Opening> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A wall running along x, its thickness between z0 and z1.
Wall AlongX(std::string name, float z0, float z1, float x0, float x1, int firstFloor, int lastFloor,
            std::vector<Opening> openings = {}) {
  // The parameters give the thickness first and the run second, while Wall takes the run first, so
  // the pairs swap here. For mainCorridorNorthWest, 1.48 to 1.68 becomes the 0.2 thickness and
  // -15.5 to 17.12 the run.
  return {std::move(name), Run::AlongX, x0, x1, z0, z1, firstFloor, lastFloor, std::move(openings)};
}

// A wall running along z, its thickness between x0 and x1.
Wall AlongZ(std::string name, float x0, float x1, float z0, float z1, int firstFloor, int lastFloor,
            std::vector<Opening> openings = {}) {
  // The same swap for the other axis: z0 and z1 are the run here, x0 and x1 the thickness.
  // Openings on such a wall are therefore measured along z.
  return {std::move(name), Run::AlongZ, z0, z1, x0, x1, firstFloor, lastFloor, std::move(openings)};
}

// Spans are world coordinates along the wall's run, not distances from its start: {21.0, 22.8} on
// a wall that starts at x 20.08 leaves 0.92 of wall before a doorway 1.8 wide.
std::vector<Opening> Doors(std::initializer_list<std::pair<float, float>> spans) {
  std::vector<Opening> doors;
  for (const auto& [from, to] : spans) doors.push_back(Door(from, to));
  return doors;
}

std::vector<Opening> At(OpeningKind kind, std::initializer_list<float> centres, float width) {
  std::vector<Opening> openings;
  for (float centre : centres) {
    Opening opening = kind == OpeningKind::HighWindow ? HighWindow(0, 0) : Window(0, 0);
    opening.from = centre - width / 2;
    opening.to = centre + width / 2;
    openings.push_back(opening);
  }
  return openings;
}

// Two windows, 1.6 wide, for each room's span. The spans are the rooms' inner widths, the
// partitions left out, so the windows are laid out room by room even where a single long wall
// backs several rooms, as classroomsSouthBack does for four.
std::vector<Opening> RoomWindows(std::initializer_list<std::pair<float, float>> rooms) {
  std::vector<Opening> windows;
  for (const auto& [from, to] : rooms) {
    const auto two = Windows(OpeningKind::Window, from, to, 2, 1.6f);
    windows.insert(windows.end(), two.begin(), two.end());
  }
  return windows;
}

// Each rectangle is min x, min z, max x, max z, followed by the first and last storey, both
// included. Slabs reach the outer faces of the walls and share edges without overlapping: main
// ends and north starts at z 1.68. Keep it so, because the flood draws one surface per
// ground-floor slab and an overlap would put two at the same height. The courtyard, between the
// two links, has no slab.
std::vector<Slab> MakeSlabs() {
  return {
      {"main", {-15.7f, -9.68f, 47.68f, 1.68f}, 0, 2},
      {"north", {-4.7f, 1.68f, 47.68f, 21.18f}, 0, 1},
      {"westLink", {-5.08f, -17.82f, -1.72f, -9.68f}, 0, 2},
      {"eastLink", {33.42f, -17.82f, 36.78f, -9.68f}, 0, 2},
      {"south", {-5.08f, -29.4f, 36.78f, -17.82f}, 0, 2},
      {"southWest", {-36.2f, -29.4f, -5.08f, -17.82f}, 0, 1},
      {"wing", {-36.2f, -76.2f, -24.82f, -29.4f}, 0, 1},
      {"stairsNorthEast", {47.68f, 7.8f, 55.68f, 12.4f}, 0, 1},
      {"stairsWing", {-24.82f, -47.8f, -16.82f, -43.2f}, 0, 1},
      {"trapField", {187.8f, -12.2f, 212.2f, 12.2f}, SchoolMap::kTrapFieldFloor, SchoolMap::kTrapFieldFloor},
  };
}

// The point is a corner of the stairwell on the corridor's wall line, the first direction leads
// away from the corridor and the second runs along it. The neighbouring walls leave a gap 4.2 wide
// for each: stairsWing starts at z -47.6, where wingEastSouth ends, and wingEastNorth resumes at
// -43.4. The stairwells' own walls are not in these tables; SchoolGeometry::Walls adds them.
std::vector<Stair> MakeStairs() {
  return {
      {"stairsWest", {-15.5f, -1.48f}, {0, -1}, {1, 0}, 0, 2},
      {"stairsEast", {47.48f, -1.48f}, {0, -1}, {-1, 0}, 0, 2},
      {"stairsNorthEast", {47.48f, 8.0f}, {1, 0}, {0, 1}, 0, 1},
      {"stairsWing", {-25.02f, -47.6f}, {1, 0}, {0, 1}, 0, 1},
  };
}

// A wall is split wherever its storeys or openings change. The gap from x 17.12 to 20.08 in the
// north wall is the mouth of the central corridor on storeys 0 and 1, and a separate unbroken wall
// closes it on storey 2. The south wall's gaps, -4.88 to -1.92 and 33.62 to 36.58, are the two
// connectors. The west end has one entry for the ground floor's exit door and another for the
// window above it.
std::vector<Wall> MainBuilding() {
  return {
      // The main corridor's north wall: tasks hang on it, so only high windows, and doors only where
      // the lines end. The central and east corridors open through it below the top storey.
      AlongX("mainCorridorNorthWest", 1.48f, 1.68f, -15.5f, 17.12f, 0, 1,
             At(OpeningKind::HighWindow, {-12.2f, -8.2f}, 1.4f)),
      AlongX("mainCorridorNorthEast", 1.48f, 1.68f, 20.08f, 44.52f, 0, 1, Doors({{21.0f, 22.8f}, {41.9f, 43.7f}})),
      AlongX("mainCorridorNorthTop", 1.48f, 1.68f, -15.5f, 47.48f, 2, 2,
             Windows(OpeningKind::HighWindow, -15.5f, 47.48f, 15, 1.4f)),
      AlongZ("mainCorridorWestEnd", -15.7f, -15.5f, -1.68f, 1.68f, 0, 0, {ExitDoor(-0.9f, 0.9f)}),
      AlongZ("mainCorridorWestEndUpper", -15.7f, -15.5f, -1.68f, 1.68f, 1, 2, {Window(-0.7f, 0.7f)}),
      AlongZ("eastEndSouth", 47.48f, 47.68f, -1.68f, 8.0f, 0, 1, {Window(-0.7f, 0.7f), Window(3.8f, 5.2f)}),
      AlongZ("eastEndNorth", 47.48f, 47.68f, 12.2f, 21.18f, 0, 1, {Window(14.5f, 15.9f), Window(18.8f, 20.2f)}),
      AlongZ("eastEndTop", 47.48f, 47.68f, -1.68f, 1.68f, 2, 2, {Window(-0.7f, 0.7f)}),
      // Classrooms on the main corridor's south side, two doors each.
      AlongX("mainCorridorSouthWest", -1.68f, -1.48f, -11.3f, -4.88f, 0, 2, Doors({{-8.8f, -7.0f}})),
      AlongX("mainCorridorSouth", -1.68f, -1.48f, -1.92f, 33.62f, 0, 2,
             Doors({{-0.8f, 1.0f},
                    {4.6f, 6.4f},
                    {8.0f, 9.8f},
                    {13.3f, 15.1f},
                    {16.9f, 18.7f},
                    {22.0f, 23.8f},
                    {25.6f, 27.4f},
                    {30.8f, 32.6f}})),
      AlongX("mainCorridorSouthEast", -1.68f, -1.48f, 36.58f, 43.28f, 0, 2, Doors({{38.0f, 39.8f}})),
      AlongZ("classroomsSouth1", 7.0f, 7.2f, -9.48f, -1.68f, 0, 2),
      AlongZ("classroomsSouth2", 15.9f, 16.1f, -9.48f, -1.68f, 0, 2),
      AlongZ("classroomsSouth3", 24.6f, 24.8f, -9.48f, -1.68f, 0, 2),
      AlongX("classroomsSouthBackWest", -9.68f, -9.48f, -11.1f, -5.08f, 0, 2, RoomWindows({{-11.1f, -5.08f}})),
      AlongX("classroomsSouthBack", -9.68f, -9.48f, -1.72f, 33.42f, 0, 2,
             RoomWindows({{-1.72f, 7.0f}, {7.2f, 15.9f}, {16.1f, 24.6f}, {24.8f, 33.42f}})),
      AlongX("classroomsSouthBackEast", -9.68f, -9.48f, 36.78f, 43.08f, 0, 2, RoomWindows({{36.78f, 43.08f}})),
      // The two short corridors down to the south corridor, windows onto the courtyard and outside.
      AlongZ("westConnectorWest", -5.08f, -4.88f, -17.82f, -1.68f, 0, 2,
             {Window(-16.2f, -14.6f), Window(-12.6f, -11.0f)}),
      AlongZ("westConnectorEast", -1.92f, -1.72f, -17.82f, -1.68f, 0, 2,
             {Window(-16.2f, -14.6f), Window(-12.6f, -11.0f)}),
      AlongZ("eastConnectorWest", 33.42f, 33.62f, -17.82f, -1.68f, 0, 2,
             {Window(-16.2f, -14.6f), Window(-12.6f, -11.0f)}),
      AlongZ("eastConnectorEast", 36.58f, 36.78f, -29.4f, -1.68f, 0, 2,
             {Window(-27.8f, -26.2f), Window(-24.2f, -22.6f), Window(-20.2f, -18.8f), Window(-16.2f, -14.6f),
              Window(-12.6f, -11.0f)}),
  };
}

// The library is closed off on purpose of the story: libraryEast has no openings, the main
// corridor's wall behind it has no doors, and its two doorways end at x 6.8. Adding a door there
// would open a way round the story point at x 8. The ordinary windows at 43.1 and 45.9 lie past x
// 41, where the line for pictures on this wall ends.
std::vector<Wall> NorthBlock() {
  return {
      // The north corridor's outer wall, where the cracked window is; tasks hang on it too.
      AlongX("northCorridorNorth", 20.98f, 21.18f, -4.5f, 47.48f, 0, 0,
             Join({At(OpeningKind::HighWindow, {-2.0f, 2.0f, 5.5f}, 1.4f),
                   {CrackedWindow(10.5f, 11.9f)},
                   At(OpeningKind::HighWindow, {13.5f, 17.5f, 21.5f, 25.5f, 29.5f, 33.5f, 37.5f}, 1.4f),
                   At(OpeningKind::Window, {43.1f, 45.9f}, 1.4f)})),
      AlongX("northCorridorNorthUpper", 20.98f, 21.18f, -4.5f, 47.48f, 1, 1,
             Join({At(OpeningKind::HighWindow,
                      {-2.0f, 2.0f, 5.5f, 9.5f, 13.5f, 17.5f, 21.5f, 25.5f, 29.5f, 33.5f, 37.5f}, 1.4f),
                   At(OpeningKind::Window, {43.1f, 45.9f}, 1.4f)})),
      AlongZ("northWest", -4.7f, -4.5f, 1.68f, 21.18f, 0, 1,
             {Window(3.6f, 5.2f), Window(8.0f, 9.6f), Window(12.4f, 14.0f), Window(18.8f, 20.2f)}),
      // The library's doors open only onto the corridor west of x 8.
      AlongX("northCorridorSouthWest", 17.82f, 18.02f, -4.5f, 17.12f, 0, 1,
             Doors({{0.0f, 1.8f}, {5.0f, 6.8f}, {9.0f, 10.8f}, {14.4f, 16.2f}})),
      AlongX("northCorridorSouthEast", 17.82f, 18.02f, 20.08f, 44.52f, 0, 1,
             Doors({{21.0f, 22.8f}, {29.5f, 31.3f}, {33.2f, 35.0f}, {41.6f, 43.4f}})),
      AlongZ("libraryEast", 7.9f, 8.1f, 1.68f, 17.82f, 0, 1),
      AlongZ("centralCorridorWest", 16.92f, 17.12f, 1.68f, 17.82f, 0, 1, Doors({{3.0f, 4.8f}})),
      AlongZ("centralCorridorEast", 20.08f, 20.28f, 1.68f, 17.82f, 0, 1, Doors({{3.0f, 4.8f}})),
      AlongZ("northRoomsSplit", 32.2f, 32.4f, 1.68f, 17.82f, 0, 1),
      AlongZ("eastCorridorWest", 44.32f, 44.52f, 1.68f, 17.82f, 0, 1, Doors({{3.0f, 4.8f}, {13.0f, 14.8f}})),
  };
}

// The walls are split at x -4.88 because the part to the west has two storeys and the part to the
// east three; southCorridorWestEndTop closes the corridor where only storey 2 continues. The
// southern corridor wall starts at x -25.02, which leaves the wing corridor's mouth open, and the
// gaps in the northern wall lead to the two connectors.
std::vector<Wall> SouthBuilding() {
  return {
      AlongX("southCorridorNorthWest", -18.02f, -17.82f, -36.0f, -4.88f, 0, 1,
             Join({{Window(-34.6f, -33.0f), Window(-31.2f, -29.6f)},
                   Windows(OpeningKind::Window, -27.98f, -5.08f, 5, 1.6f)})),
      // Facing the courtyard; tasks hang on its south face.
      AlongX("southCorridorNorth", -18.02f, -17.82f, -1.92f, 33.62f, 0, 2,
             At(OpeningKind::HighWindow, {0, 4, 8, 12, 16, 20, 24, 28, 32}, 1.4f)),
      AlongZ("southCorridorWestEndTop", -5.08f, -4.88f, -21.18f, -17.82f, 2, 2, {Window(-20.2f, -18.8f)}),
      AlongX("southCorridorSouthWest", -21.18f, -20.98f, -25.02f, -4.88f, 0, 1,
             Doors({{-23.5f, -21.7f}, {-17.4f, -15.6f}, {-13.6f, -11.8f}, {-7.6f, -5.8f}})),
      AlongX("southCorridorSouth", -21.18f, -20.98f, -4.88f, 36.58f, 0, 2,
             Doors({{-4.0f, -2.2f},
                    {1.2f, 3.0f},
                    {4.4f, 6.2f},
                    {9.6f, 11.4f},
                    {12.9f, 14.7f},
                    {17.9f, 19.7f},
                    {21.3f, 23.1f},
                    {25.9f, 27.7f},
                    {29.2f, 31.0f},
                    {34.2f, 36.0f}})),
      AlongX("classroomsBackWest", -29.4f, -29.2f, -24.82f, -5.08f, 0, 1,
             RoomWindows({{-24.82f, -15.0f}, {-14.8f, -5.08f}})),
      AlongX("classroomsBack", -29.4f, -29.2f, -5.08f, 36.58f, 0, 2,
             RoomWindows({{-4.88f, 3.4f}, {3.6f, 11.9f}, {12.1f, 20.3f}, {20.5f, 28.2f}, {28.4f, 36.58f}})),
      AlongZ("classroomsSplit0", -15.0f, -14.8f, -29.2f, -21.18f, 0, 1),
      AlongZ("classroomsSplit1", -5.08f, -4.88f, -29.2f, -21.18f, 0, 2),
      AlongZ("classroomsSplit2", 3.4f, 3.6f, -29.2f, -21.18f, 0, 2),
      AlongZ("classroomsSplit3", 11.9f, 12.1f, -29.2f, -21.18f, 0, 2),
      AlongZ("classroomsSplit4", 20.3f, 20.5f, -29.2f, -21.18f, 0, 2),
      AlongZ("classroomsSplit5", 28.2f, 28.4f, -29.2f, -21.18f, 0, 2),
  };
}

// The cross walls cut the strip west of the corridor into six rooms, each with one doorway in
// wingWest and its own span of windows in wingOuterWest; a moved cross wall has to keep all three
// in step. The corridor ends at lockerRoomNorth, whose doorway, 2.2 wide, is the way into the
// locker room on both storeys.
std::vector<Wall> Wing() {
  return {
      // The wing corridor's east wall carries tasks; its gap at z -51..-40 is the wing's stairwell.
      AlongZ("wingEastNorth", -25.02f, -24.82f, -43.4f, -21.18f, 0, 1,
             At(OpeningKind::HighWindow, {-31.5f, -35.5f, -39.5f}, 1.4f)),
      AlongZ("wingEastSouth", -25.02f, -24.82f, -76.2f, -47.6f, 0, 1,
             Join({At(OpeningKind::HighWindow, {-49.5f, -53.5f, -57.5f, -61.5f, -65.5f}, 1.4f),
                   {Window(-74.0f, -72.4f)}})),
      AlongZ("wingWest", -28.18f, -27.98f, -70.0f, -18.02f, 0, 1,
             Doors({{-25.0f, -23.2f},
                    {-29.0f, -27.2f},
                    {-37.6f, -35.8f},
                    {-46.2f, -44.4f},
                    {-54.8f, -53.0f},
                    {-63.4f, -61.6f}})),
      AlongZ("wingOuterWest", -36.2f, -36.0f, -76.2f, -17.82f, 0, 1,
             RoomWindows({{-26.6f, -18.02f},
                          {-35.2f, -26.8f},
                          {-43.8f, -35.4f},
                          {-52.4f, -44.0f},
                          {-61.0f, -52.6f},
                          {-70.0f, -61.2f},
                          {-76.0f, -70.2f}})),
      AlongX("wingRooms1", -26.8f, -26.6f, -36.0f, -28.18f, 0, 1),
      AlongX("wingRooms2", -35.4f, -35.2f, -36.0f, -28.18f, 0, 1),
      AlongX("wingRooms3", -44.0f, -43.8f, -36.0f, -28.18f, 0, 1),
      AlongX("wingRooms4", -52.6f, -52.4f, -36.0f, -28.18f, 0, 1),
      AlongX("wingRooms5", -61.2f, -61.0f, -36.0f, -28.18f, 0, 1),
      AlongX("lockerRoomNorth", -70.2f, -70.0f, -36.0f, -25.02f, 0, 1, Doors({{-27.6f, -25.4f}})),
      AlongX("lockerRoomSouth", -76.2f, -76.0f, -36.0f, -25.02f, 0, 1,
             Windows(OpeningKind::Window, -36.0f, -25.02f, 3, 1.6f)),
  };
}

// A serpentine of two partitions: from the start in the south-west corner to the goal in the north-east.
std::vector<Wall> TrapField() {
  // First and last storey are the same, so these walls stand on this storey alone. Partition 1
  // stops at x 206 and leaves a passage 6 wide at the east side, partition 2 starts at 194 and
  // leaves one at the west. The way from (191, -9) thus goes east, back west between the
  // partitions, then east again to (209, 9).
  constexpr int f = SchoolMap::kTrapFieldFloor;
  return {
      AlongX("trapFieldNorth", 12.0f, 12.2f, 187.8f, 212.2f, f, f),
      AlongX("trapFieldSouth", -12.2f, -12.0f, 187.8f, 212.2f, f, f),
      AlongZ("trapFieldWest", 187.8f, 188.0f, -12.0f, 12.0f, f, f),
      AlongZ("trapFieldEast", 212.0f, 212.2f, -12.0f, 12.0f, f, f),
      AlongX("trapFieldPartition1", -4.1f, -3.9f, 188.0f, 206.0f, f, f),
      AlongX("trapFieldPartition2", 3.9f, 4.1f, 194.0f, 212.0f, f, f),
  };
}

// Corridor areas meet edge to edge, so that the central corridor, z 1.48 to 18.02, touches both
// the main and the north one. Rooms stop at the inner faces of their walls, which leaves the
// wall's 0.2 between a classroom, ending at z -1.68, and the corridor, starting at -1.48. The
// storey ranges follow the slabs; the courtyard exists on the ground floor only.
std::vector<Area> MakeAreas() {
  using K = AreaKind;
  return {
      {"mainCorridor", K::Corridor, {-15.5f, -1.48f, 47.48f, 1.48f}, 0, 2},
      {"northCorridor", K::Corridor, {-4.5f, 18.02f, 44.52f, 20.98f}, 0, 1},
      {"eastCorridor", K::Corridor, {44.52f, 1.48f, 47.48f, 20.98f}, 0, 1},
      {"centralCorridor", K::Corridor, {17.12f, 1.48f, 20.08f, 18.02f}, 0, 1},
      {"westConnector", K::Corridor, {-4.88f, -18.02f, -1.92f, -1.48f}, 0, 2},
      {"eastConnector", K::Corridor, {33.62f, -18.02f, 36.58f, -1.48f}, 0, 2},
      {"southCorridor", K::Corridor, {-4.88f, -20.98f, 36.58f, -18.02f}, 0, 2},
      {"southCorridorWest", K::Corridor, {-27.98f, -20.98f, -4.88f, -18.02f}, 0, 1},
      {"wingCorridor", K::Corridor, {-27.98f, -70.0f, -25.02f, -20.98f}, 0, 1},
      {"library", K::Room, {-4.5f, 1.68f, 7.9f, 17.82f}, 0, 1},
      {"scienceRoom", K::Room, {8.1f, 1.68f, 16.92f, 17.82f}, 0, 1},
      {"musicRoom", K::Room, {20.28f, 1.68f, 32.2f, 17.82f}, 0, 1},
      {"artRoom", K::Room, {32.4f, 1.68f, 44.32f, 17.82f}, 0, 1},
      {"staffRoom", K::Room, {-11.1f, -9.48f, -5.08f, -1.68f}, 0, 2},
      {"classroomS1", K::Room, {-1.72f, -9.48f, 7.0f, -1.68f}, 0, 2},
      {"classroomS2", K::Room, {7.2f, -9.48f, 15.9f, -1.68f}, 0, 2},
      {"classroomS3", K::Room, {16.1f, -9.48f, 24.6f, -1.68f}, 0, 2},
      {"classroomS4", K::Room, {24.8f, -9.48f, 33.42f, -1.68f}, 0, 2},
      {"storeRoom", K::Room, {36.78f, -9.48f, 43.08f, -1.68f}, 0, 2},
      {"classroomT0", K::Room, {-24.82f, -29.2f, -15.0f, -21.18f}, 0, 1},
      {"classroomT1", K::Room, {-14.8f, -29.2f, -5.08f, -21.18f}, 0, 1},
      {"classroomT2", K::Room, {-4.88f, -29.2f, 3.4f, -21.18f}, 0, 2},
      {"classroomT3", K::Room, {3.6f, -29.2f, 11.9f, -21.18f}, 0, 2},
      {"classroomT4", K::Room, {12.1f, -29.2f, 20.3f, -21.18f}, 0, 2},
      {"classroomT5", K::Room, {20.5f, -29.2f, 28.2f, -21.18f}, 0, 2},
      {"classroomT6", K::Room, {28.4f, -29.2f, 36.58f, -21.18f}, 0, 2},
      {"wingRoom1", K::Room, {-36.0f, -26.6f, -28.18f, -18.02f}, 0, 1},
      {"wingRoom2", K::Room, {-36.0f, -35.2f, -28.18f, -26.8f}, 0, 1},
      {"wingRoom3", K::Room, {-36.0f, -43.8f, -28.18f, -35.4f}, 0, 1},
      {"wingRoom4", K::Room, {-36.0f, -52.4f, -28.18f, -44.0f}, 0, 1},
      {"wingRoom5", K::Room, {-36.0f, -61.0f, -28.18f, -52.6f}, 0, 1},
      {"wingRoom6", K::Room, {-36.0f, -70.0f, -28.18f, -61.2f}, 0, 1},
      {"lockerRoom", K::Room, {-36.0f, -76.0f, -25.02f, -70.2f}, 0, 1},
      {"courtyard", K::Courtyard, {-1.72f, -17.82f, 33.42f, -9.68f}, 0, 0},
      {"trapField", K::Room, {188.0f, -12.0f, 212.0f, 12.0f}, SchoolMap::kTrapFieldFloor, SchoolMap::kTrapFieldFloor},
  };
}

// The number in a name is the point's place in the list, padded to two digits, so the 32 keys run
// from key00 to key31. Inserting or reordering points renames those after them. Every point gets a
// yaw of 0.
std::vector<Anchor> Points(const std::string& prefix, std::initializer_list<Vec3> positions) {
  std::vector<Anchor> anchors;
  for (const Vec3& position : positions) {
    const std::size_t n = anchors.size();
    anchors.push_back({prefix + (n < 10 ? "0" : "") + std::to_string(n), position, 0});
  }
  return anchors;
}

// Fills the map in one go. Yaw 0 faces +z and 90 faces +x, as the start's 180 looks south and the
// goal's 90 looks from the west end into the building.
SchoolMap Make() {
  SchoolMap map;
  map.slabs = MakeSlabs();
  map.stairs = MakeStairs();
  for (auto part : {MainBuilding(), NorthBlock(), SouthBuilding(), Wing(), TrapField()}) {
    map.walls.insert(map.walls.end(), part.begin(), part.end());
  }
  map.areas = MakeAreas();
  // Reaches more than 30 units past the school's slabs on each side, while the trap field at x
  // 187.8 and beyond stays outside it.
  map.ground = {-70.0f, -110.0f, 90.0f, 60.0f};

  // In the central corridor, looking south down to the main corridor; the exit is its west end.
  map.playerStart = {"playerStart", {18.6f, 0, 8.0f}, 180};
  // The middle of the exit doorway: x halfway through the wall from -15.7 to -15.5, z halfway
  // between -0.9 and 0.9. The door's leaf is modelled around its own origin, so moving the
  // ExitDoor opening means moving this point with it.
  map.goal = {"goal", {-15.6f, 0, 0}, 90};
  // East of the story point at x 8 by more than the story's 3 units reach: wherever the window is noticed from,
  // the way back to the glass in the library passes the point.
  map.crackedWindow = {"crackedWindow", {11.2f, 2.8f, 21.08f}, 0};
  // Has to match the opening in northCorridorNorth: 10.5 to 11.9 is 1.4 wide with its middle at x
  // 11.2. Around the middle height of 2.8, the pane reaches from 2.2 to 3.4.
  map.crackedWindowSize = {1.4f, 1.2f};
  // Midway between the library's two doorways, which end at x 1.8 and start at 5.0, so the glass
  // blocks neither.
  map.newWindow = {"newWindow", {3.4f, 0, 17.2f}, 0};
  map.storyPointLeft = {"storyPointLeft", {8.0f, 0, 19.5f}, 0};
  map.storyPointBack = {"storyPointBack", {9.3f, 0, 19.0f}, 0};
  // In the closed west end of the north corridor, facing east toward the story points.
  map.strangeGuyWait = {"strangeGuyWait", {-1.0f, 0, 19.2f}, 90};
  map.lockerPlace = {"lockerPlace", {-33.8f, 0, -72.8f}, 0};
  map.trashPlace = {"trashPlace", {13.6f, 0, 0}, 0};
  // Taken from the storey number, so the start and goal stay on the trap field's floor if its
  // storey changes.
  const float trapY = StoreyY(SchoolMap::kTrapFieldFloor);
  map.trapfield = {"trapfield", {191.0f, trapY, -9.0f}, 90};
  map.trapGoal = {"trapGoal", {209.0f, trapY, 9.0f}, 0};
  map.trapGoalSize = {1.2f, 2.0f, 1.2f};

  // Spread over the corridors of the three storeys, with one point in the locker room. Heights are
  // written out as 0, 4 and 8 rather than taken from StoreyY, so a change of storey height has to
  // be carried into these lists by hand.
  map.navKeys =
      Points("key", {
                        {-12, 0, 0},     {10, 0, 0},       {30, 0, 0},       {46, 0, 10},      {40, 0, 19.5f},
                        {12, 0, 19.5f},  {18.6f, 0, 9},    {-3.4f, 0, -10},  {35.1f, 0, -10},  {0, 0, -19.5f},
                        {28, 0, -19.5f}, {-15, 0, -19.5f}, {-26.5f, 0, -35}, {-26.5f, 0, -62}, {-30, 0, -73},
                        {-10, 4, 0},     {25, 4, 0},       {46, 4, 12},      {5, 4, 19.5f},    {35, 4, 19.5f},
                        {18.6f, 4, 9},   {15, 4, -19.5f},  {-20, 4, -19.5f}, {-26.5f, 4, -50}, {-3.4f, 4, -10},
                        {-8, 8, 0},      {20, 8, 0},       {40, 8, 0},       {35.1f, 8, -10},  {-3.4f, 8, -10},
                        {5, 8, -19.5f},  {30, 8, -19.5f},
                    });
  // Each entry starts with the fixed coordinate, then the range along the other axis. These lines
  // follow the corridors' middles, 19.5 being halfway between 18.02 and 20.98, and stop short of
  // the corridors' ends.
  map.floorLinesZ = {{0.0f, -14, 46, 3}, {19.5f, -3, 43, 2}, {-19.5f, -2, 35, 3}};
  map.floorLinesX = {{-26.5f, -68, -23, 2}, {35.1f, -17, -4, 3}, {-3.4f, -17, -4, 3}, {18.6f, 2, 15, 2}};
  // The wall at z 1.48 has two lines because the central corridor's mouth and the doorway at 21.0
  // to 22.8 lie between 14 and 24; the second stops at 41, before the next doorway at 41.9. A
  // picture placed across such a gap would have no wall behind it.
  map.wallLinesZ = {{20.98f, -3, 41, 2}, {1.48f, -13, 14, 3}, {1.48f, 24, 41, 3}, {-18.02f, 2, 31, 3}};
  // Split in the same way round the wing's stairwell, open from z -47.6 to -43.4.
  map.wallLinesX = {{-25.02f, -40, -23, 2}, {-25.02f, -67, -51, 2}};
  map.strangeGuySpots = Points("spot", {{46, 0, 19}, {46, 0, 0}, {35, 0, -19}, {-32, 0, -73}});
  // Each point lies inside a different room, on a storey that room has: the one at height 8 is in
  // classroomT3, which reaches storey 2, while the wing's rooms stop at storey 1.
  map.distributions = Points("distribution", {
                                                 {11.5f, 0, -5.5f},
                                                 {26.0f, 0, 12.0f},
                                                 {-32.0f, 0, -39.5f},
                                                 {29.0f, 4, -5.5f},
                                                 {12.5f, 4, 10.0f},
                                                 {7.8f, 8, -25.0f},
                                                 {-10.0f, 4, -25.0f},
                                                 {-30.5f, 4, -73.0f},
                                             });
  return map;
}

}  // namespace

// Replaces whatever lines the placer held. The z and x in the names tell which coordinate is
// fixed, so swapping a pair would turn the lines across the corridors.
void SchoolMap::SetTaskLinesOn(game::TaskPlacer& placer) const {
  placer.place_z = floorLinesZ;
  placer.place_x = floorLinesX;
  placer.grafiti_z = wallLinesZ;
  placer.grafiti_x = wallLinesX;
}

// Gathers a storey once per slab that covers it, then removes the repeats. The standard school
// gives 0, 1, 2 and 10: the numbers have a gap, so use them as storeys and not as positions in a
// list.
std::vector<int> SchoolMap::Storeys() const {
  std::vector<int> storeys;
  for (const Slab& slab : slabs) {
    for (int storey = slab.firstFloor; storey <= slab.lastFloor; ++storey) storeys.push_back(storey);
  }
  // Sorting has to come first, since unique drops only neighbouring repeats.
  std::sort(storeys.begin(), storeys.end());
  storeys.erase(std::unique(storeys.begin(), storeys.end()), storeys.end());
  return storeys;
}

// Both ends of a slab's range count. Storey 2 gives main, the two links and south, in the plan's
// order; a storey without slabs, such as 5, gives an empty list.
std::vector<Rect> SchoolMap::SlabsOn(int storey) const {
  std::vector<Rect> rects;
  for (const Slab& slab : slabs) {
    if (storey >= slab.firstFloor && storey <= slab.lastFloor) rects.push_back(slab.area);
  }
  return rects;
}

// The pointers lead into this map's own stairs, so they hold only while the map lives and its
// stairs are left unchanged. The top storey counts as passed through: storey 2 gives stairsWest
// and stairsEast, storey 1 all four, the trap field's none.
std::vector<const Stair*> SchoolMap::StairsThrough(int storey) const {
  std::vector<const Stair*> through;
  for (const Stair& stair : stairs) {
    if (storey >= stair.firstFloor && storey <= stair.lastFloor) through.push_back(&stair);
  }
  return through;
}

// Shafts are cut on the lowest storey of a stair too, so the floor at its foot is not part of the
// result. Walls are not cut out: the rectangles still run beneath them to the slabs' edges.
std::vector<Rect> SchoolMap::FloorsOn(int storey) const {
  std::vector<Rect> shafts;
  for (const Stair* stair : StairsThrough(storey)) shafts.push_back(stair->Shaft());
  return RectSet::Subtract(SlabsOn(storey), shafts);
}

// Built on the first call, which the language makes safe from several threads at once, and kept
// until the program ends, so references and stair pointers taken from it stay valid.
const SchoolMap& SchoolMap::Standard() {
  static const SchoolMap map = Make();
  return map;
}

}  // namespace content
