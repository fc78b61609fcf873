/*
 * Encloses a furniture piece in an upright box of five outward-facing quads, appended to the
 * caller's mesh. Add measures whatever piece it is given and does not consult Blocks, so callers
 * have to ask that first.
 */
#include "content/school/FurnitureSolids.h"

#include <algorithm>

namespace content {

using engine::Vec3;
using K = FurnitureKind;

// Without a default case, compilers that check switches can point out a kind added later; until it
// is listed, the final return treats it as not blocking.
bool FurnitureSolids::Blocks(FurnitureKind kind) {
  switch (kind) {
    case K::Desk:
    case K::Chair:
    case K::TeacherDesk:
    case K::ShoeLocker:
    case K::Locker:
      return true;
    case K::Blackboard:
    case K::DoorLeaf:
    case K::Extinguisher:
    case K::NoticeBoard:
      return false;
  }
  return false;
}

void FurnitureSolids::Add(const FurniturePiece& piece, MeshBuilder& mesh, float minHeight, float margin) {
  // The piece's corners in its turned but unfallen frame, whose origin is the floor point: a fallen piece's
  // box is the upright one around it there.
  FurniturePiece upright = piece;
  upright.tilt = 0;
  const engine::Mat4 toWorld = upright.Placement();
  // Takes a point through the piece's real placement and back into the upright frame; with no tilt
  // the two cancel out.
  const engine::Mat4 toFrame = glm::inverse(toWorld) * piece.Placement();
  const Vec3 lo = FurniturePiece::Min(piece.kind), hi = FurniturePiece::Max(piece.kind);
  Vec3 min(1e9f), max(-1e9f);
  // The bits of i choose the corner: i = 5 gives hi.x, lo.y, hi.z.
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = toFrame * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  // Tilting can carry corners below the floor, so the box is cut off there.
  min.y = std::max(min.y, 0.0f);
  min -= Vec3(margin, 0, margin);
  max += Vec3(margin, 0, margin);

  auto at = [&](float x, float y, float z) { return Vec3(toWorld * glm::vec4(x, y, z, 1)); };
  auto out = [&](const Vec3& d) { return Vec3(toWorld * glm::vec4(d, 0)); };
  // Only the top is raised: with y0 = 0 and minHeight 0.5, a top at 0.3 becomes 0.5 and one at 0.7
  // stays.
  const float y0 = min.y, y1 = std::max(max.y, y0 + minHeight);
  mesh.Quad({at(min.x, y1, min.z), at(min.x, y1, max.z), at(max.x, y1, max.z), at(max.x, y1, min.z)}, out({0, 1, 0}));
  mesh.Quad({at(min.x, y0, max.z), at(min.x, y1, max.z), at(max.x, y1, max.z), at(max.x, y0, max.z)}, out({0, 0, 1}));
  mesh.Quad({at(min.x, y0, min.z), at(min.x, y1, min.z), at(max.x, y1, min.z), at(max.x, y0, min.z)}, out({0, 0, -1}));
  mesh.Quad({at(max.x, y0, min.z), at(max.x, y1, min.z), at(max.x, y1, max.z), at(max.x, y0, max.z)}, out({1, 0, 0}));
  mesh.Quad({at(min.x, y0, min.z), at(min.x, y1, min.z), at(min.x, y1, max.z), at(min.x, y0, max.z)}, out({-1, 0, 0}));
}

}  // namespace content
