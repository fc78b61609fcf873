/*
 * Decides where each desk, chair, board, door leaf and corridor fitting of a school map stands,
 * and works out the matrix and the floor rectangle of each. Place first gathers the points to keep
 * clear, then sets the corridor fittings from a fixed table, then the door leaves, which give way
 * to those fittings, and last fills the classrooms. A candidate that fails its tests is dropped,
 * not moved. The tests use Footprint, which is built on Placement, so a fallen piece is judged by
 * the floor it covers lying down. Random draws come from a generator seeded by room name and
 * storey.
 */
#include "content/school/SchoolFurniture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/textures/DrawRandom.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using K = FurnitureKind;

// How far the furniture keeps from the points the game uses, beyond their own half-metre of floor.
constexpr float kClearance = 0.75f;
// Room by a classroom's corridor wall for the doors and the walk between them.
constexpr float kDoorAisle = 1.2f;
// The desk grid starts this far from the front wall; the blackboard and the teacher's desk are
// placed inside it.
constexpr float kFrontZone = 2.4f;  // blackboard and teacher's desk
constexpr float kBackAisle = 0.8f;
constexpr float kWindowAisle = 0.6f;
// The desks stand too close for a pursuer to pass between them, so a lane this wide runs from every point
// the game uses inside a classroom straight to the aisle by the doors.
constexpr float kLaneWidth = 1.2f;
// Rows follow one another from the front wall to the back, columns from the corridor wall toward
// the windows.
constexpr int kRows = 4;
constexpr int kColumns = 4;

// The arguments are x then z because yaw 0 faces +z: heading (0, 1) gives 0 degrees and (1, 0)
// gives 90, matching the rotation about y in Placement.
float YawOf(Vec2 heading) { return glm::degrees(std::atan2(heading.x, heading.y)); }

// A plan heading turned clockwise seen from above by the given degrees, as a yaw turns.
Vec2 Turned(Vec2 heading, float degrees) {
  // Example: (0, 1) turned by 90 gives c = 0, s = 1 and so (1, 0), whose YawOf is 90. Turning a
  // heading therefore adds the same degrees to its yaw.
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  return heading * c + Vec2(heading.y, -heading.x) * s;
}

// Each room's own sequence, the same on every machine.
std::uint32_t SeedOf(const std::string& name, int storey) {
  // Hashed by hand in wrapping 32-bit arithmetic, since std::hash may differ between standard
  // libraries. The cast to unsigned char matters because the sign of plain char depends on the
  // platform.
  std::uint32_t h = 2166136261u;
  for (char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  // Storey 0 leaves the name's hash as it is. The multiplier is odd, so two storeys of one room
  // cannot get the same seed.
  return h ^ (static_cast<std::uint32_t>(storey) * 0x9E3779B1u);
}

bool InRange(const Area& area, int storey) { return storey >= area.firstFloor && storey <= area.lastFloor; }

// Goes by the name's prefix, so renaming an area in the map can cost it both its furniture and its
// door leaves.
bool IsClassroom(const Area& area) {
  return area.kind == AreaKind::Room && (area.name.starts_with("classroom") || area.name.starts_with("wingRoom"));
}

// Plan points are Vec2 with y holding the world's z, hence Contains(p.x, p.y).
bool InCorridor(const SchoolMap& map, Vec2 p, int storey) {
  return std::any_of(map.areas.begin(), map.areas.end(), [&](const Area& a) {
    return a.kind == AreaKind::Corridor && InRange(a, storey) && a.area.Contains(p.x, p.y);
  });
}

Rect Grown(const Rect& r, float by) { return {r.minX - by, r.minZ - by, r.maxX + by, r.maxZ + by}; }

bool NearAny(const Rect& footprint, const std::vector<Anchor>& points, int storey) {
  const Rect near = Grown(footprint, kClearance);
  return std::any_of(points.begin(), points.end(), [&](const Anchor& a) {
    return std::fabs(a.position.y - StoreyY(storey)) < 1.0f && near.Contains(a.position.x, a.position.z);
  });
}

// A classroom in its own terms: `along` runs parallel to its corridor wall from the front wall, `into`
// from the corridor wall toward the windows.
struct RoomFrame {
  Vec2 origin;  // the corner where the front wall meets the corridor wall
  Vec2 along;
  Vec2 into;
  float length = 0;  // along
  float depth = 0;   // into

  Vec2 At(float a, float d) const { return origin + along * a + into * d; }
};

// Probes 0.7 beyond the middle of each side, in the order +z, -z, +x, -x, and takes the first side
// that meets a corridor on this storey. With corridors on two sides the order decides; with none
// at a side's middle there is no frame and the room stays unfurnished.
std::optional<RoomFrame> FrameOf(const SchoolMap& map, const Area& room, int storey) {
  const Rect& r = room.area;
  const Vec2 mid{(r.minX + r.maxX) / 2, (r.minZ + r.maxZ) / 2};
  struct Side {
    Vec2 out;
    float half;
  };
  for (const Side& side : {Side{{0, 1}, r.Depth() / 2}, Side{{0, -1}, r.Depth() / 2}, Side{{1, 0}, r.Width() / 2},
                           Side{{-1, 0}, r.Width() / 2}}) {
    if (!InCorridor(map, mid + side.out * (side.half + 0.7f), storey)) continue;
    RoomFrame f;
    f.into = -side.out;
    f.along = side.out.x != 0 ? Vec2(0, 1) : Vec2(1, 0);
    // Steps from the middle of the corridor side back by half the length. For a room x 0..10, z
    // 2..9 with its corridor toward -z, the middle is (5, 5.5), the side's middle (5, 2) and the
    // origin (0, 2); length is 10 and depth 7. As `along` is +x or +z, the front wall is at the
    // low end.
    f.origin = mid + side.out * side.half - f.along * (side.out.x != 0 ? r.Depth() / 2 : r.Width() / 2);
    f.length = side.out.x != 0 ? r.Depth() : r.Width();
    f.depth = side.half * 2;
    return f;
  }
  return std::nullopt;
}

FurniturePiece Piece(K kind, const std::string& place, Vec2 at, int storey, Vec2 heading, float tilt = 0,
                     float height = 0) {
  return {kind, place, {at.x, StoreyY(storey) + height, at.y}, YawOf(heading), tilt};
}

void Classroom(const SchoolMap& map, const Area& room, int storey, const std::vector<Anchor>& clear,
               std::vector<FurniturePiece>& out) {
  const auto frame = FrameOf(map, room, storey);
  if (!frame) return;
  const RoomFrame& f = *frame;
  // Pupils face against `along`, toward the blackboard at a = 0.
  const Vec2 front = -f.along;
  DrawRandom r(SeedOf(room.name, storey));
  std::vector<Rect> lanes;
  for (const Anchor& point : clear) {
    const Vec2 p{point.position.x, point.position.z};
    if (std::fabs(point.position.y - StoreyY(storey)) >= 1.0f || !room.area.Contains(p.x, p.y)) continue;
    // Projects the point onto the room's axes. A point at a = 4, d = 3 gets a lane from a = 3.4 to
    // 4.6, running from the corridor wall to d = 3.6.
    const float a = glm::dot(p - f.origin, f.along), d = glm::dot(p - f.origin, f.into);
    const Vec2 c0 = f.At(a - kLaneWidth / 2, 0), c1 = f.At(a + kLaneWidth / 2, d + kLaneWidth / 2);
    // `into` may point toward negative x or z, so the two corners are sorted to make a proper
    // rectangle.
    lanes.push_back({std::min(c0.x, c1.x), std::min(c0.y, c1.y), std::max(c0.x, c1.x), std::max(c0.y, c1.y)});
  }
  // Each piece is judged alone, so a desk may be refused while its chair stays. The random draws
  // are made before this call, so a refusal does not shift the draws for later pieces.
  auto keep = [&](FurniturePiece piece) {
    const Rect footprint = piece.Footprint();
    const bool inLane =
        std::any_of(lanes.begin(), lanes.end(), [&](const Rect& lane) { return lane.Overlaps(footprint); });
    if (!inLane && !NearAny(footprint, clear, storey)) out.push_back(std::move(piece));
  };

  const float middle = f.depth / 2;
  keep(Piece(K::Blackboard, room.name, f.At(0, middle), storey, f.along));
  keep(Piece(K::TeacherDesk, room.name, f.At(1.1f, middle + r.Range(-0.3f, 0.3f)), storey,
             Turned(f.along, r.Range(-8.0f, 8.0f))));

  const float a0 = kFrontZone, a1 = f.length - kBackAisle;
  const float d0 = kDoorAisle, d1 = f.depth - kWindowAisle;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Leaves out the desk and its chair together, before any of their own draws are made.
      if (r.Chance(0.08f)) continue;  // taken away
      // Each row sits at 0.35 of its cell instead of the middle, leaving more room behind for the
      // chair. With a length of 10 the grid spans 2.4 to 9.2, the cells are 1.7 long and the first
      // row stands at about 3.0.
      const float a = a0 + (a1 - a0) * (static_cast<float>(row) + 0.35f) / kRows;
      const float d = d0 + (d1 - d0) * (static_cast<float>(column) + 0.5f) / kColumns;
      // One draw governs both the turn and the shove, so a strongly turned desk is also the one
      // pushed well out of its row.
      const bool askew = r.Chance(0.15f);
      const float turn = askew ? r.Range(-30.0f, 30.0f) : r.Range(-3.0f, 3.0f);
      const Vec2 shove = askew ? Vec2(r.Range(-0.25f, 0.25f), r.Range(-0.2f, 0.2f)) : Vec2(r.Range(-0.04f, 0.04f), 0);
      const Vec2 heading = Turned(front, turn);
      // shove.x moves the desk across the room's depth, shove.y along its length.
      const Vec2 deskAt = f.At(a + shove.y, d + shove.x);
      // A tilt of +90 tips the top toward +z, so the desk falls on its front, toward the
      // blackboard.
      keep(Piece(K::Desk, room.name, deskAt, storey, heading, r.Chance(0.06f) ? 90.0f : 0.0f));
      const bool chairFallen = r.Chance(0.08f);
      // A chair tilted by -90 falls backward and covers 0 to 0.87 behind its own origin. Placed
      // 0.75 back it starts clear of the desk, whose rear edge is 0.23 from its centre; a standing
      // chair at 0.42 is just tucked against that edge.
      const float back = chairFallen ? 0.75f : r.Range(0.42f, 0.6f);
      keep(Piece(K::Chair, room.name, deskAt - heading * back, storey, Turned(heading, r.Range(-12.0f, 12.0f)),
                 chairFallen ? -90.0f : 0.0f));
    }
  }
}

// The free run of wall beside a doorway, or none when another opening or the wall's end is too near.
struct WallSpan {
  float from, to;
};

std::vector<WallSpan> Gaps(const Wall& wall) {
  std::vector<std::pair<float, float>> holes;
  for (const Opening& o : wall.openings) {
    if (o.bottom < 1.0f) holes.push_back({o.from, o.to});
  }
  std::sort(holes.begin(), holes.end());
  std::vector<WallSpan> gaps;
  float at = wall.from;
  for (const auto& [from, to] : holes) {
    if (from > at) gaps.push_back({at, from});
    at = std::max(at, to);
  }
  if (wall.to > at) gaps.push_back({at, wall.to});
  return gaps;
}

// The classrooms' doors, their leaves slid open along the corridor face where the wall leaves room.
void DoorLeaves(const SchoolMap& map, const std::vector<FurniturePiece>& fittings, std::vector<FurniturePiece>& out) {
  const float leafWidth = FurniturePiece::Max(K::DoorLeaf).x - FurniturePiece::Min(K::DoorLeaf).x;
  for (const Wall& wall : map.walls) {
    for (int storey = wall.firstFloor; storey <= wall.lastFloor; ++storey) {
      const std::vector<WallSpan> gaps = Gaps(wall);
      for (const Opening& o : wall.openings) {
        if (o.kind != OpeningKind::Door) continue;
        const float mid = (o.from + o.to) / 2;
        auto plan = [&](float u, float a) { return wall.run == Run::AlongX ? Vec2(u, a) : Vec2(a, u); };
        // The corridor's side of the wall, and a classroom on the other.
        for (float sign : {1.0f, -1.0f}) {
          const float face = sign > 0 ? wall.acrossMax : wall.acrossMin;
          // Both probes start from the same face, so the inner one needs the wall's thickness
          // added to get through to the room.
          const Vec2 out1 = plan(mid, face + sign * 0.7f), in1 = plan(mid, face - sign * (0.7f + kWallThickness));
          const bool room = std::any_of(map.areas.begin(), map.areas.end(), [&](const Area& a) {
            return IsClassroom(a) && InRange(a, storey) && a.area.Contains(in1.x, in1.y);
          });
          if (!room || !InCorridor(map, out1, storey)) continue;
          const Vec2 heading = wall.run == Run::AlongX ? Vec2(0, sign) : Vec2(sign, 0);
          // Tries the high end of the doorway first, then the low one; the break keeps it to one
          // leaf. A door at 4..5 puts the leaf's centre at 5.485, covering 5.01 to 5.96.
          for (float side : {1.0f, -1.0f}) {
            const float edge = side > 0 ? o.to : o.from;
            const float centre = edge + side * (leafWidth / 2 + 0.01f);
            const bool fits = std::any_of(gaps.begin(), gaps.end(), [&](const WallSpan& g) {
              // The leaf must fit whole inside one gap, so it cannot cover a neighbouring doorway
              // or stick out past the wall's end.
              return centre - leafWidth / 2 >= g.from && centre + leafWidth / 2 <= g.to;
            });
            if (!fits) continue;
            FurniturePiece leaf = Piece(K::DoorLeaf, wall.name, plan(centre, face), storey, heading);
            const Rect footprint = leaf.Footprint();
            const bool blocked = std::any_of(fittings.begin(), fittings.end(), [&](const FurniturePiece& p) {
              return p.Storey() == storey && p.Footprint().Overlaps(Grown(footprint, 0.05f));
            });
            if (blocked) continue;
            out.push_back(std::move(leaf));
            break;
          }
        }
      }
    }
  }
}

// Fittings along a corridor wall's face: `face` is the face's fixed coordinate, `heading` points into
// the corridor, `at` runs along the wall.
struct WallFitting {
  K kind;
  const char* wall;
  bool alongX;  // the wall runs along x
  float face;
  float heading;  // +1 or -1 across the wall
  float at;
  // Both ends are included: a row with 0, 2 asks for the same piece on three storeys.
  int firstFloor, lastFloor;
};

// Placed between the doorways, away from the walls that tasks hang on and from the lines the game draws
// positions on; the furniture test holds every one of them to that.
constexpr WallFitting kWallFittings[] = {
    {K::ShoeLocker, "mainCorridorNorthWest", true, 1.48f, -1, -15.05f, 0, 0},
    {K::ShoeLocker, "mainCorridorNorthWest", true, 1.48f, -1, -14.3f, 0, 0},
    {K::Locker, "mainCorridorSouth", true, -1.48f, 1, 1.85f, 0, 0},
    {K::Locker, "mainCorridorSouth", true, -1.48f, 1, 2.75f, 0, 0},
    {K::Locker, "mainCorridorSouth", true, -1.48f, 1, 3.65f, 0, 0},
    {K::NoticeBoard, "mainCorridorSouth", true, -1.48f, 1, 2.8f, 1, 2},
    {K::Locker, "mainCorridorSouth", true, -1.48f, 1, 10.65f, 1, 1},
    {K::Locker, "mainCorridorSouth", true, -1.48f, 1, 11.55f, 1, 1},
    {K::Locker, "mainCorridorSouth", true, -1.48f, 1, 12.45f, 1, 1},
    {K::NoticeBoard, "mainCorridorSouth", true, -1.48f, 1, 11.55f, 0, 0},
    {K::NoticeBoard, "mainCorridorSouth", true, -1.48f, 1, 11.55f, 2, 2},
    {K::Extinguisher, "mainCorridorSouth", true, -1.48f, 1, 20.35f, 0, 2},
    {K::NoticeBoard, "mainCorridorSouth", true, -1.48f, 1, 29.1f, 0, 1},
    {K::Locker, "mainCorridorSouth", true, -1.48f, 1, 28.65f, 2, 2},
    {K::Locker, "mainCorridorSouth", true, -1.48f, 1, 29.55f, 2, 2},
    {K::Extinguisher, "southCorridorSouth", true, -20.98f, 1, 7.9f, 0, 2},
    {K::NoticeBoard, "southCorridorSouth", true, -20.98f, 1, 16.3f, 0, 2},
    {K::Locker, "southCorridorSouth", true, -20.98f, 1, 31.9f, 0, 1},
    {K::Locker, "southCorridorSouth", true, -20.98f, 1, 32.8f, 0, 1},
    {K::Extinguisher, "northCorridorSouthEast", true, 18.02f, 1, 26.1f, 0, 1},
    {K::NoticeBoard, "northCorridorSouthEast", true, 18.02f, 1, 37.2f, 0, 1},
    {K::Locker, "wingWest", false, -27.98f, 1, -32.0f, 0, 0},
    {K::Locker, "wingWest", false, -27.98f, 1, -32.9f, 0, 0},
    {K::Extinguisher, "wingWest", false, -27.98f, 1, -41.0f, 0, 1},
    {K::NoticeBoard, "wingWest", false, -27.98f, 1, -49.6f, 0, 1},
    {K::Locker, "wingWest", false, -27.98f, 1, -58.2f, 1, 1},
    {K::Locker, "wingWest", false, -27.98f, 1, -59.1f, 1, 1},
};

}  // namespace

// Wall pieces are measured from the wall's face at z = 0 and from the floor at y = 0, so their
// position is the wall's foot even when they hang higher, as the blackboard does from 0.8.
Vec3 FurniturePiece::Min(FurnitureKind kind) {
  switch (kind) {
    case K::Desk:
      return {-0.33f, 0, -0.23f};
    case K::Chair:
      return {-0.2f, 0, -0.2f};
    case K::TeacherDesk:
      return {-0.62f, 0, -0.39f};
    case K::Blackboard:
      return {-1.8f, 0.8f, 0};
    case K::DoorLeaf:
      return {-0.475f, 0, 0.035f};
    case K::ShoeLocker:
      return {-0.37f, 0, 0};
    case K::Locker:
      return {-0.45f, 0, 0};
    case K::Extinguisher:
      return {-0.17f, 0, 0};
    case K::NoticeBoard:
      return {-0.6f, 1.0f, 0};
  }
  return Vec3(0);
}

// Widths here are tied to the spacing in kWallFittings: lockers are 0.9 wide and listed 0.9 apart,
// shoe lockers 0.74 wide and 0.75 apart. A wider box would run into its neighbour.
Vec3 FurniturePiece::Max(FurnitureKind kind) {
  switch (kind) {
    case K::Desk:
      return {0.33f, 0.7f, 0.23f};
    case K::Chair:
      return {0.2f, 0.87f, 0.2f};
    case K::TeacherDesk:
      return {0.62f, 0.75f, 0.39f};
    case K::Blackboard:
      return {1.8f, 2.0f, 0.08f};
    case K::DoorLeaf:
      return {0.475f, 2.16f, 0.115f};
    case K::ShoeLocker:
      return {0.37f, 1.7f, 0.38f};
    case K::Locker:
      return {0.45f, 1.8f, 0.45f};
    case K::Extinguisher:
      return {0.17f, 0.72f, 0.2f};
    case K::NoticeBoard:
      return {0.6f, 1.85f, 0.025f};
  }
  return Vec3(0);
}

engine::Mat4 FurniturePiece::Placement() const {
  const engine::Mat4 fall = glm::rotate(engine::Mat4(1), glm::radians(tilt), Vec3(1, 0, 0));
  float lift = 0;
  // Upright pieces skip the lift: for a notice board, whose lowest corner is at 1.0, it would pull
  // the board down to the floor.
  if (tilt != 0) {
    const Vec3 lo = Min(kind), hi = Max(kind);
    lift = 1e9f;
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
      lift = std::min(lift, (fall * glm::vec4(corner, 1)).y);
    }
    // Raises the lowest corner to the floor. A desk tilted by 90 has its lowest corner at -0.23,
    // so it is lifted by 0.23.
    lift = -lift;
  }
  engine::Mat4 m = glm::translate(engine::Mat4(1), position + Vec3(0, lift, 0));
  m = glm::rotate(m, glm::radians(yaw), Vec3(0, 1, 0));
  // The fall applies first, in the piece's own frame, then the yaw, then the move. With fall and
  // yaw swapped, the piece would tip about the world's x axis whatever way it faced.
  return m * fall;
}

Rect FurniturePiece::Footprint() const {
  const engine::Mat4 m = Placement();
  const Vec3 lo = Min(kind), hi = Max(kind);
  // Starts inside out so that the first corner sets all four sides. The result is aligned to the
  // axes and so grows as a piece turns: a desk at 45 degrees covers about 0.79 by 0.79 instead of
  // 0.66 by 0.46.
  Rect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
    r = {std::min(r.minX, p.x), std::min(r.minZ, p.z), std::max(r.maxX, p.x), std::max(r.maxZ, p.z)};
  }
  return r;
}

// Rounds to the nearest storey, so a piece set somewhat above its floor still counts there.
// std::floor keeps this right for negative heights, where a bare cast would round toward zero.
int FurniturePiece::Storey() const { return static_cast<int>(std::floor(position.y / kStoreyHeight + 0.5f)); }

std::vector<Anchor> SchoolFurniture::KeptClear(const SchoolMap& map) {
  std::vector<Anchor> points{map.playerStart,    map.goal,           map.newWindow,   map.storyPointLeft,
                             map.storyPointBack, map.strangeGuyWait, map.lockerPlace, map.trashPlace,
                             map.trapfield,      map.trapGoal};
  // A copy brought down to floor height. The anchor marks the middle of the pane, and the
  // clearance and lane tests pass over points a metre or more from the storey's floor.
  Anchor window = map.crackedWindow;
  window.position.y = 0;
  points.push_back(window);
  for (const auto* group : {&map.navKeys, &map.strangeGuySpots, &map.distributions}) {
    points.insert(points.end(), group->begin(), group->end());
  }
  return points;
}

std::vector<FurniturePiece> SchoolFurniture::Place(const SchoolMap& map) {
  const std::vector<Anchor> clear = KeptClear(map);
  std::vector<FurniturePiece> pieces;
  for (const WallFitting& w : kWallFittings) {
    for (int storey = w.firstFloor; storey <= w.lastFloor; ++storey) {
      const Vec2 at = w.alongX ? Vec2(w.at, w.face) : Vec2(w.face, w.at);
      const Vec2 heading = w.alongX ? Vec2(0, w.heading) : Vec2(w.heading, 0);
      FurniturePiece piece = Piece(w.kind, w.wall, at, storey, heading);
      if (!NearAny(piece.Footprint(), clear, storey)) pieces.push_back(std::move(piece));
    }
  }
  // The leaves are gathered apart while DoorLeaves reads the fittings, which must already be
  // complete because a leaf gives way to them.
  std::vector<FurniturePiece> leaves;
  DoorLeaves(map, pieces, leaves);
  pieces.insert(pieces.end(), leaves.begin(), leaves.end());
  for (const Area& area : map.areas) {
    if (!IsClassroom(area)) continue;
    for (int storey = area.firstFloor; storey <= area.lastFloor; ++storey) Classroom(map, area, storey, clear, pieces);
  }
  return pieces;
}

const std::vector<FurniturePiece>& SchoolFurniture::Standard() {
  // Built on the first call; the reference stays valid afterwards. SchoolGeometry::Build(map)
  // calls Place itself, and its solids match the furniture drawn from this list for the standard
  // map because Place depends on the map alone.
  static const std::vector<FurniturePiece> pieces = Place(SchoolMap::Standard());
  return pieces;
}

}  // namespace content
