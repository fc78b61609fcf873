/*
 * Checks the school's generated meshes triangle by triangle and with rays, on the one SchoolWorld
 * that the tests share. The first group works on the collider mesh: which faces point down, how
 * steep the ramps are, and whether a body fits along the stairs. The second works on the drawn
 * meshes: winding against stored normals, ceilings over corridors and the extent of the flood. The
 * triangle checks rest on FrontNormal, so they depend on the order of the indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/content/SchoolFixture.h"

namespace {

using content::SchoolSurface;
using engine::Vec3;

// The front normal of triangle t as the engine winds it.
Vec3 FrontNormal(const engine::Mesh& mesh, std::size_t t) {
  const Vec3& a = mesh.positions[mesh.indices[t * 3]];
  const Vec3& b = mesh.positions[mesh.indices[t * 3 + 1]];
  const Vec3& c = mesh.positions[mesh.indices[t * 3 + 2]];
  // The order of the indices sets the sign. Corners (0,0,0), (0,0,1), (1,0,0) give +y, a face seen
  // from above; swapping the last two gives -y. The triangle needs some area, since a zero cross
  // product has no direction to normalise.
  return glm::normalize(glm::cross(b - a, c - a));
}

TEST(SchoolSolids, OnlyCeilingsAndWallsFaceDownSoSightStopsAtEverySlabFromBelowAsFromAbove) {
  const SchoolWorld& school = SchoolWorld::Get();
  const engine::Mesh& solid = *school.geometry.colliders;
  ASSERT_GT(solid.TriangleCount(), 0u);
  // Besides the ceilings and the flights' undersides, only the heads of openings and the undersides of lintels
  // and rails face down, inside a wall's footprint.
  std::vector<content::Rect> footprints;
  for (const content::Wall& wall : content::SchoolGeometry::Walls(school.map)) {
    footprints.push_back(wall.run == content::Run::AlongX
                             ? content::Rect{wall.from, wall.acrossMin, wall.to, wall.acrossMax}
                             : content::Rect{wall.acrossMin, wall.from, wall.acrossMax, wall.to});
  }
  // The undersides of flights slope through many heights, so they are allowed by their shaft in
  // plan instead of by a height.
  for (const content::Stair& stair : school.map.stairs) footprints.push_back(stair.Shaft());
  int outside = 0;
  for (std::size_t t = 0; t < solid.TriangleCount(); ++t) {
    // Faces that point up or sideways are passed over; the small tolerance keeps rounding on a
    // vertical wall from counting as facing down.
    if (FrontNormal(solid, t).y > -1e-3f) continue;
    Vec3 centre(0);
    for (int k = 0; k < 3; ++k) centre += solid.positions[solid.indices[t * 3 + k]] / 3.0f;
    // Adding one storey before the remainder keeps it positive for a centre slightly below zero.
    // With storeys of 4 and ceilings at 3.8, a centre at 7.8 gives fmod(11.8, 4) = 3.8 and is
    // taken as a ceiling, and so is one at -0.2.
    const float aboveFloor = std::fmod(centre.y + content::kStoreyHeight, content::kStoreyHeight);
    if (std::abs(aboveFloor - content::kCeilingHeight) < 1e-3f) continue;
    // The bool adds 1 for a centre in none of the footprints, so a bad mesh gives one failure with
    // a count instead of one for each triangle.
    outside += std::none_of(footprints.begin(), footprints.end(),
                            [&](const content::Rect& r) { return r.Contains(centre.x, centre.z); });
  }
  EXPECT_EQ(outside, 0);

  // Along the main corridor a ray up from each storey meets its ceiling, and one down from the storey above meets
  // its floor: a line of sight never passes from one storey to the next through a slab.
  const SchoolProbe& probe = school.solid;
  for (float y : {0.0f, 4.0f}) {
    for (float x = -12; x <= 44; x += 4) {
      const Vec3 eye(x, y + 1.6f, 0);
      const auto up = probe.Raycast(eye, {0, 1, 0}, 12);
      ASSERT_TRUE(up) << "above (" << x << ", " << y << ")";
      EXPECT_NEAR(up->distance, content::kCeilingHeight - 1.6f, 1e-3f);
      // Lifting the eye by a storey puts it 1.6 above the next floor, so 1.6 is the distance
      // expected down. The upward ray from the lower eye should travel 3.8 - 1.6 = 2.2.
      const auto down = probe.Raycast(eye + Vec3(0, content::kStoreyHeight, 0), {0, -1, 0}, 12);
      ASSERT_TRUE(down) << "below (" << x << ", " << y + content::kStoreyHeight << ")";
      EXPECT_NEAR(down->distance, 1.6f, 1e-3f);
    }
  }
}

TEST(SchoolSolids, SlopesAreFlatFloorsOrRampsOfAtMost30Degrees) {
  const engine::Mesh& solid = *SchoolWorld::Get().geometry.colliders;
  int ramps = 0;
  for (std::size_t t = 0; t < solid.TriangleCount(); ++t) {
    // For a unit normal, y is the cosine of the slope's angle to the horizontal. At 30 degrees it
    // is about 0.866, and a smaller value means a steeper ramp.
    const float up = FrontNormal(solid, t).y;
    if (up < 1e-3f || up > 1 - 1e-5f) continue;  // walls and level floors
    ++ramps;
    EXPECT_LE(std::acos(up) * 57.29578f, 30.0f) << "triangle " << t;
  }
  // Guards against a mesh with no ramps at all, for which the loop would have nothing to check.
  EXPECT_GT(ramps, 0);
}

TEST(SchoolSolids, FlightsHaveHeadroomAndSolidTreadsAllTheWay) {
  const SchoolWorld& school = SchoolWorld::Get();
  for (const content::Stair& stair : school.map.stairs) {
    // Flights lead from a storey to the one above, so the last storey has none starting on it.
    for (int storey = stair.firstFloor; storey < stair.lastFloor; ++storey) {
      const float y = content::StoreyY(storey);
      for (float d = 0.5f; d <= content::Stair::kDepth - 0.5f; d += 0.5f) {
        const bool onFlight = d < content::Stair::kFlight;
        // The climb is linear to 2 over the flight's length, then level on the landing. Halfway
        // along, lane A is at 1 and lane B, which comes back over the same depth, is at 4 - 1 = 3;
        // on the landing both are at 2.
        const float rise = onFlight ? 2 * d / content::Stair::kFlight : 2;
        // Up lane A to the landing, back along lane B rising the other half.
        const engine::Vec2 a = stair.At(d, 1.0f), b = stair.At(d, 3.2f);
        const float riseB = onFlight ? 4 - rise : 2;
        // The stair's position is in plan, so its y component goes into the world's z, and the
        // height is made up separately from the storey and the rise.
        EXPECT_EQ(school.solid.FreeFloor({a.x, y + rise, a.y}, 0.3f, 0.9f), "") << stair.name << " lane A, d " << d;
        EXPECT_EQ(school.solid.FreeFloor({b.x, y + riseB, b.y}, 0.3f, 0.9f), "") << stair.name << " lane B, d " << d;
      }
    }
  }
}

TEST(SchoolDrawing, EverySurfaceKindIsDrawnWithItsFacesTowardTheRooms) {
  const content::SchoolGeometry& geometry = SchoolWorld::Get().geometry;
  std::set<SchoolSurface> kinds;
  for (const content::SchoolPiece& piece : geometry.pieces) {
    const engine::Mesh& mesh = *piece.mesh;
    kinds.insert(piece.surface);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    // Normals, texture coordinates and colours share the position indices, so each array needs one
    // entry per position. The normals must be checked before the loop below indexes them.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
      const Vec3 front = FrontNormal(mesh, t);
      // Winding and stored normal must agree to within about 8 degrees, as the cosine of 8.1
      // degrees is 0.99. A flipped triangle gives about -1 and fails.
      ASSERT_GT(glm::dot(front, mesh.normals[mesh.indices[t * 3]]), 0.99f) << content::SurfaceName(piece.surface);
      if (piece.surface == SchoolSurface::Floor || piece.surface == SchoolSurface::Roof ||
          piece.surface == SchoolSurface::Ground) {
        ASSERT_GT(front.y, 0.99f) << content::SurfaceName(piece.surface) << " on storey " << piece.storey;
      }
    }
  }
  // The kinds met are gathered over the whole school, since a single piece has just one surface.
  for (SchoolSurface surface : content::kSchoolSurfaces)
    EXPECT_TRUE(kinds.count(surface)) << content::SurfaceName(surface);
}

TEST(SchoolDrawing, CeilingsHangOverEveryFloorTheyCover) {
  const SchoolWorld& school = SchoolWorld::Get();
  // Rays up from the middle of every corridor meet a drawn ceiling 3.8 above the floor.
  for (const content::SchoolPiece& piece : school.geometry.pieces) {
    if (piece.surface != SchoolSurface::Ceiling) continue;
    // The probe holds this one ceiling piece, so no floor or wall can answer the ray in its place.
    SchoolProbe ceilings(*piece.mesh);
    for (const content::Area& area : school.map.areas) {
      if (area.kind != content::AreaKind::Corridor || piece.storey < area.firstFloor || piece.storey > area.lastFloor)
        continue;
      const Vec3 middle((area.area.minX + area.area.maxX) / 2, content::StoreyY(piece.storey) + 1,
                        (area.area.minZ + area.area.maxZ) / 2);
      const auto hit = ceilings.Raycast(middle, {0, 1, 0}, 3);
      ASSERT_TRUE(hit) << area.name << " on storey " << piece.storey;
      // The ray starts 1 above the floor, so a ceiling at 3.8 is met after 2.8, within its length
      // of 3.
      EXPECT_NEAR(hit->distance, content::kCeilingHeight - 1, 1e-3f) << area.name;
    }
  }
}

TEST(SchoolDrawing, TheFloodCoversTheGroundFloorAtItsLevel) {
  const SchoolWorld& school = SchoolWorld::Get();
  SchoolProbe flood(*school.geometry.flood);
  for (const content::Area& area : school.map.areas) {
    if (area.firstFloor != 0 || area.kind == content::AreaKind::Courtyard) continue;
    for (float fx : {0.1f, 0.5f, 0.9f}) {
      // The same fraction is used on both axes, so the three points lie on the area's diagonal,
      // near two opposite corners and at the middle. Each ray runs from y = 2 down to -1.
      const Vec3 p(area.area.minX + fx * area.area.Width(), 2, area.area.minZ + fx * area.area.Depth());
      const auto hit = flood.Raycast(p, {0, -1, 0}, 3);
      ASSERT_TRUE(hit) << area.name;
      EXPECT_NEAR(hit->point.y, school.map.floodLevel, 1e-4f) << area.name;
    }
  }
}

}  // namespace
