/*
 * Turns a wall record into faces for each storey it spans. The wall's rectangle, seen from the
 * side, has its openings cut out, and the pieces left become the two long faces; end faces follow,
 * and then each opening gets its reveals and its glazing, door collider or trims. WallFrame lets
 * all this be written once for both directions by mapping run, height and thickness to world axes.
 */
#include "content/school/WallShapes.h"

#include <algorithm>

#include "content/school/RectSet.h"

namespace content {

namespace {

using engine::Vec3;

constexpr float kFrameBar = 0.05f;
constexpr float kFrameDepth = 0.08f;
constexpr float kTrimWidth = 0.08f;
// How far a trim stands out from the wall's face.
constexpr float kTrimProud = 0.03f;
constexpr float kLeafThickness = 0.06f;

// The wall's own frame: u along the run, y up, a across (the fixed coordinate).
class WallFrame {
 public:
  // Keeps references to the wall and the sink, so it must not outlive either.
  WallFrame(const Wall& wall, ShapeSink& sink, int storey) : wall_(wall), sink_(sink), storey_(storey) {}

  // The one place where the run's direction decides which world axis a coordinate goes to; the
  // faces below take their corners from here.
  Vec3 P(float u, float y, float a) const { return wall_.run == Run::AlongX ? Vec3(u, y, a) : Vec3(a, y, u); }
  Vec3 Along() const { return wall_.run == Run::AlongX ? Vec3(1, 0, 0) : Vec3(0, 0, 1); }
  Vec3 Across() const { return wall_.run == Run::AlongX ? Vec3(0, 0, 1) : Vec3(1, 0, 0); }

  // A face across the wall's thickness at u, facing along the run by sign.
  void EndFace(SchoolSurface s, float u, float y0, float y1, float sign, bool render = true, bool solid = true) {
    sink_.Quad(
        storey_, s,
        {P(u, y0, wall_.acrossMin), P(u, y1, wall_.acrossMin), P(u, y1, wall_.acrossMax), P(u, y0, wall_.acrossMax)},
        Along() * sign, render, solid);
  }
  // A face parallel to the wall at a, facing across by sign.
  void SideFace(SchoolSurface s, float u0, float u1, float y0, float y1, float a, float sign, bool render = true,
                bool solid = true) {
    sink_.Quad(storey_, s, {P(u0, y0, a), P(u0, y1, a), P(u1, y1, a), P(u1, y0, a)}, Across() * sign, render, solid);
  }
  // A horizontal face through the wall's thickness at y.
  void FlatFace(SchoolSurface s, float u0, float u1, float y, bool up) {
    sink_.Quad(
        storey_, s,
        {P(u0, y, wall_.acrossMin), P(u0, y, wall_.acrossMax), P(u1, y, wall_.acrossMax), P(u1, y, wall_.acrossMin)},
        Vec3(0, up ? 1.0f : -1.0f, 0));
  }
  void Box(SchoolSurface s, float u0, float u1, float y0, float y1, float a0, float a1, bool render, bool solid) {
    // The sink's Box wants a lowest and a highest corner, so the two are sorted per axis and
    // callers may give a pair of ends either way round.
    const Vec3 p = P(u0, y0, a0), q = P(u1, y1, a1);
    sink_.Box(storey_, s, glm::min(p, q), glm::max(p, q), render, solid);
  }

 private:
  const Wall& wall_;
  ShapeSink& sink_;
  int storey_;
};

// Doorways are lined with the door's material, windows with that of their frames.
SchoolSurface RevealSurface(OpeningKind kind) {
  return kind == OpeningKind::Door || kind == OpeningKind::ExitDoor ? SchoolSurface::Door : SchoolSurface::Frame;
}

bool Glazed(OpeningKind kind) {
  return kind == OpeningKind::Window || kind == OpeningKind::HighWindow || kind == OpeningKind::CrackedWindow;
}

// Here y0 and y1 are the world heights of the wall's bottom and top on this storey. The hole
// itself was already left out of the side faces by the caller; this lines and fills it.
void AddOpening(const Wall& wall, const Opening& o, float y0, float y1, WallFrame& frame) {
  // Gets back the storey's floor, which the opening's heights are measured from.
  const float fy = y0 - wall.bottom;
  // The hole is clipped to the wall. A door up to 2.2 in a full-height wall on storey 1 has y0 = 4
  // and y1 = 7.8, and so runs from 4 to 6.2.
  const float oy0 = std::max(fy + o.bottom, y0);
  const float oy1 = std::min(fy + o.top, y1);
  // The opening lies wholly above or below this wall, so there is nothing to line.
  if (oy1 <= oy0) return;
  const SchoolSurface reveal = RevealSurface(o.kind);
  // The reveals look into the hole, so the one at from faces forward along the run and the one at
  // to faces back.
  frame.EndFace(reveal, o.from, oy0, oy1, 1);
  frame.EndFace(reveal, o.to, oy0, oy1, -1);
  if (oy1 < y1) frame.FlatFace(reveal, o.from, o.to, oy1, false);
  // A door starts at the wall's bottom and gets no sill face, which would lie in the floor's
  // plane.
  if (oy0 > y0) frame.FlatFace(reveal, o.from, o.to, oy0, true);

  const float mid = (wall.acrossMin + wall.acrossMax) / 2;
  if (Glazed(o.kind)) {
    // The story's prop brings its own pane; the wall keeps only the collider, so the hole stays closed.
    const bool drawn = o.kind != OpeningKind::CrackedWindow;
    // Two faces in the same plane, one for each side, stand in for the pane. They stay solid even
    // when not drawn.
    frame.SideFace(SchoolSurface::Glass, o.from, o.to, oy0, oy1, mid, -1, drawn, true);
    frame.SideFace(SchoolSurface::Glass, o.from, o.to, oy0, oy1, mid, 1, drawn, true);
    const float a0 = mid - kFrameDepth / 2, a1 = mid + kFrameDepth / 2, b = kFrameBar;
    // The uprights take the full height and the bars at top and bottom fit between them, so the
    // boxes don't overlap. They are drawn only, as the pane already blocks the hole.
    frame.Box(SchoolSurface::Frame, o.from, o.from + b, oy0, oy1, a0, a1, true, false);
    frame.Box(SchoolSurface::Frame, o.to - b, o.to, oy0, oy1, a0, a1, true, false);
    frame.Box(SchoolSurface::Frame, o.from + b, o.to - b, oy0, oy0 + b, a0, a1, true, false);
    frame.Box(SchoolSurface::Frame, o.from + b, o.to - b, oy1 - b, oy1, a0, a1, true, false);
    if (drawn) {
      const float centre = (o.from + o.to) / 2;
      // The middle bar goes with the glass drawn here; a cracked window leaves that space to the
      // prop.
      frame.Box(SchoolSurface::Frame, centre - b / 2, centre + b / 2, oy0 + b, oy1 - b, a0, a1, true, false);
    }
    return;
  }
  // The leaf is collider only, two faces 0.06 apart around the wall's middle. The trims below are
  // still added, as for a plain doorway.
  if (o.kind == OpeningKind::ExitDoor) {
    frame.SideFace(SchoolSurface::Door, o.from, o.to, oy0, oy1, mid - kLeafThickness / 2, -1, false, true);
    frame.SideFace(SchoolSurface::Door, o.from, o.to, oy0, oy1, mid + kLeafThickness / 2, 1, false, true);
  }
  // Trims round the doorway on both faces of the wall.
  for (const auto& [a0, a1] : {std::pair{wall.acrossMax, wall.acrossMax + kTrimProud},
                               std::pair{wall.acrossMin - kTrimProud, wall.acrossMin}}) {
    // Trims lie outside the hole and are not solid, so the passage keeps its full width from from
    // to to.
    frame.Box(SchoolSurface::Door, o.from - kTrimWidth, o.from, oy0, oy1, a0, a1, true, false);
    frame.Box(SchoolSurface::Door, o.to, o.to + kTrimWidth, oy0, oy1, a0, a1, true, false);
    // The head piece is wider by a trim on each side to cover the corners: for a door from 3 to 4
    // it spans 2.92 to 4.08.
    frame.Box(SchoolSurface::Door, o.from - kTrimWidth, o.to + kTrimWidth, oy1, oy1 + kTrimWidth, a0, a1, true, false);
  }
}

}  // namespace

void WallShapes::Add(const Wall& wall, ShapeSink& sink) {
  // True for lintels, which start above the floor, and for rails, which stop below the ceiling.
  const bool shortWall = wall.bottom > 0 || wall.top < kCeilingHeight;
  for (int storey = wall.firstFloor; storey <= wall.lastFloor; ++storey) {
    WallFrame frame(wall, sink, storey);
    const float fy = StoreyY(storey);
    const float y0 = fy + wall.bottom, y1 = fy + wall.top;
    std::vector<Rect> holes;
    // These rectangles lie in the wall's plane, not on the ground: x is the distance along the run
    // and z the world height.
    for (const Opening& o : wall.openings) holes.push_back({o.from, fy + o.bottom, o.to, fy + o.top});
    // Cutting the holes out of the faces keeps both the picture and the collider open where a
    // doorway is.
    for (const Rect& piece : RectSet::Subtract(Rect{wall.from, y0, wall.to, y1}, holes)) {
      frame.SideFace(SchoolSurface::Wall, piece.minX, piece.maxX, piece.minZ, piece.maxZ, wall.acrossMin, -1);
      frame.SideFace(SchoolSurface::Wall, piece.minX, piece.maxX, piece.minZ, piece.maxZ, wall.acrossMax, 1);
    }
    frame.EndFace(SchoolSurface::Wall, wall.from, y0, y1, -1);
    frame.EndFace(SchoolSurface::Wall, wall.to, y0, y1, 1);
    // A full-height wall's top and bottom meet the slabs; rails and lintels show theirs.
    if (shortWall) {
      // Without these a rail would show no top and a lintel no underside.
      frame.FlatFace(SchoolSurface::Wall, wall.from, wall.to, y1, true);
      frame.FlatFace(SchoolSurface::Wall, wall.from, wall.to, y0, false);
    }
    for (const Opening& o : wall.openings) AddOpening(wall, o, y0, y1, frame);
  }
}

}  // namespace content
