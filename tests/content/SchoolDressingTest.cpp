/*
 * Checks the furniture, dressing meshes and painted textures of the standard school against the
 * room the game needs. Furniture is tested in plan: each piece's footprint is compared with
 * rectangles built from task lines, anchors, corridors and doorways on the same storey. Other
 * tests look for furnished classrooms, fallen pieces resting on the floor, a triangle limit, and
 * textures that come out the same when painted twice. No scene is loaded; the data comes straight
 * from the content classes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "content/school/SchoolDressing.h"
#include "content/textures/SchoolTextures.h"
#include "content/textures/TextureBank.h"
#include "tests/content/SchoolFixture.h"
#include "tests/content/SchoolTaskLines.h"

namespace {

using content::FurnitureKind;
using content::FurniturePiece;
using content::Rect;

// The game's task placement lines (z fixed or x fixed over a range, on the first floorNum storeys); pictures
// hang on the wall lines' faces, with the corridor on the -z (z lines) or -x (x lines) side.
using Line = testsupport::TaskLine;
const std::vector<Line> kFloorLines = testsupport::FloorTaskLines();
const std::vector<Line> kWallLines = testsupport::WallTaskLines();

Rect LineBand(const Line& line, float across0, float across1, float alongMargin) {
  const float a0 = line.rangeStart - alongMargin, a1 = line.rangeEnd + alongMargin;
  return line.zLine ? Rect{a0, line.criterion + across0, a1, line.criterion + across1}
                    : Rect{line.criterion + across0, a0, line.criterion + across1, a1};
}

// Both ends count, unlike a task line's floorNum, which is a number of storeys and so lies one
// past the last one used.
bool OnStorey(const content::Area& area, int storey) { return storey >= area.firstFloor && storey <= area.lastFloor; }

// The rectangle must be wider and deeper than twice the inset, or its minimum passes its maximum.
// A corridor 3 wide inset by 0.5 leaves a middle strip of 2.
Rect Inset(const Rect& r, float by) { return {r.minX + by, r.minZ + by, r.maxX - by, r.maxZ - by}; }

std::string Describe(const FurniturePiece& p) {
  std::ostringstream s;
  s << "kind " << static_cast<int>(p.kind) << " of " << p.place << " at (" << p.position.x << ", " << p.position.y
    << ", " << p.position.z << ")";
  return s.str();
}

// Everything the game needs free, checked for every piece of furniture.
TEST(SchoolFurniture, KeepsOffLinesWallSpotsAnchorsCorridorsAndDoorways) {
  const content::SchoolMap& map = content::SchoolMap::Standard();
  const auto& pieces = content::SchoolFurniture::Standard();
  const auto clear = content::SchoolFurniture::KeptClear(map);
  // With no pieces the loops below would check nothing and the test would pass.
  ASSERT_FALSE(pieces.empty());
  for (const FurniturePiece& piece : pieces) {
    SCOPED_TRACE(Describe(piece));
    const Rect foot = piece.Footprint();
    const int storey = piece.Storey();
    for (const Line& line : kFloorLines) {
      // A floorNum of 2 covers storeys 0 and 1, so a piece on storey 2 may stand where the line
      // runs below it.
      if (storey >= line.floorNum) continue;
      // A standing object of half a metre's radius anywhere on the line.
      EXPECT_FALSE(foot.Overlaps(LineBand(line, -0.55f, 0.55f, 0.55f))) << line.name;
    }
    for (const Line& line : kWallLines) {
      if (storey >= line.floorNum) continue;
      // The picture's half metre each side and the corridor before it, where the player stands to work it.
      EXPECT_FALSE(foot.Overlaps(LineBand(line, -1.35f, 0.0f, 0.5f))) << line.name;
    }
    for (const content::Anchor& anchor : clear) {
      // Anchors carry a height rather than a storey, so one belongs to this storey when it lies
      // within 1 of its floor. Without this, an anchor on another storey would block the same spot
      // here.
      if (std::fabs(anchor.position.y - content::StoreyY(storey)) > 1.0f) continue;
      const Rect near{foot.minX - 0.5f, foot.minZ - 0.5f, foot.maxX + 0.5f, foot.maxZ + 0.5f};
      EXPECT_FALSE(near.Contains(anchor.position.x, anchor.position.z)) << anchor.name;
    }
    for (const content::Area& area : map.areas) {
      if (area.kind != content::AreaKind::Corridor || !OnStorey(area, storey)) continue;
      // Pieces meant for walls may stand up to 0.5 into a corridor from its edge. Other kinds may
      // not touch the corridor at all.
      if (content::AgainstWall(piece.kind)) {
        // Hugging one of the corridor's sides, its middle clear.
        EXPECT_FALSE(foot.Overlaps(Inset(area.area, 0.5f))) << area.name;
      } else {
        EXPECT_FALSE(foot.Overlaps(area.area)) << area.name;
      }
    }
    for (const content::Wall& wall : map.walls) {
      if (storey < wall.firstFloor || storey > wall.lastFloor) continue;
      for (const content::Opening& o : wall.openings) {
        // Openings that start more than 0.5 up are not walked through, so furniture may stand
        // beneath them.
        if (o.bottom > 0.5f) continue;
        // The doorway and the floor just before it on both sides.
        const Rect way = wall.run == content::Run::AlongX
                             ? Rect{o.from, wall.acrossMin - 0.6f, o.to, wall.acrossMax + 0.6f}
                             : Rect{wall.acrossMin - 0.6f, o.from, wall.acrossMax + 0.6f, o.to};
        EXPECT_FALSE(foot.Overlaps(way)) << wall.name << " doorway at " << o.from;
      }
    }
  }
}

TEST(SchoolFurniture, EveryClassroomIsFurnishedAndSomeOfItIsDisturbed) {
  const content::SchoolMap& map = content::SchoolMap::Standard();
  const auto& pieces = content::SchoolFurniture::Standard();
  // The key pairs the place with the storey because one area spans several storeys under a single
  // name. A desk on storey 0 must not make the same room on storey 1 count as furnished.
  std::set<std::pair<std::string, int>> withDesks, withBoard;
  int fallen = 0;
  for (const FurniturePiece& p : pieces) {
    if (p.kind == FurnitureKind::Desk) withDesks.insert({p.place, p.Storey()});
    if (p.kind == FurnitureKind::Blackboard) withBoard.insert({p.place, p.Storey()});
    if (p.tilt != 0) ++fallen;
  }
  for (const content::Area& area : map.areas) {
    if (!area.name.starts_with("classroom") && !area.name.starts_with("wingRoom")) continue;
    for (int storey = area.firstFloor; storey <= area.lastFloor; ++storey) {
      EXPECT_TRUE(withDesks.contains({area.name, storey})) << area.name << " " << storey;
      EXPECT_TRUE(withBoard.contains({area.name, storey})) << area.name << " " << storey;
    }
  }
  EXPECT_GT(fallen, 5);
  EXPECT_EQ(content::SchoolFurniture::Place(map).size(), pieces.size()) << "placed the same every time";
}

TEST(SchoolFurniture, FallenPiecesLieOnTheirFloor) {
  for (const FurniturePiece& p : content::SchoolFurniture::Standard()) {
    if (p.tilt == 0) continue;
    const engine::Mat4 m = p.Placement();
    const engine::Vec3 lo = FurniturePiece::Min(p.kind), hi = FurniturePiece::Max(p.kind);
    float lowest = 1e9f;
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i pick the low or high side on x, y and z, so 0 to 7 visits the
      // eight corners of the box; i = 5 takes hi.x, lo.y, hi.z. Which corner ends lowest depends
      // on the tilt, so each is transformed before the minimum is taken.
      lowest = std::min(lowest, (m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1)).y);
    }
    EXPECT_NEAR(lowest, p.position.y, 1e-4f) << Describe(p);
  }
}

TEST(SchoolDressing, StaysWithinTheSchoolsTriangleBudgetAndHasEveryPicture) {
  const SchoolWorld& school = SchoolWorld::Get();
  std::size_t triangles = 0;
  // The limit applies to the sum of the school's own pieces and the dressing, so adding to either
  // uses up room for the other.
  for (const auto& piece : school.geometry.pieces) triangles += piece.mesh->TriangleCount();
  content::TextureBank bank;
  for (const content::DressingPiece& piece : content::SchoolDressing::Standard()) {
    triangles += piece.mesh->TriangleCount();
    EXPECT_TRUE(bank.Has(piece.texture)) << piece.texture;
    // Texture coordinates are stored per vertex, so the two arrays must run in step.
    EXPECT_EQ(piece.mesh->uvs.size(), piece.mesh->positions.size());
  }
  EXPECT_LT(triangles, 60000u);
}

TEST(SchoolTextures, EachIsPaintedTheSameEveryTimeAndKnownToTheBank) {
  content::TextureBank bank;
  for (std::string_view name : content::SchoolTextures::Names()) {
    SCOPED_TRACE(std::string(name));
    const engine::TextureRef first = content::SchoolTextures::Make(name);
    const engine::TextureRef second = content::SchoolTextures::Make(name);
    // Asserted because the lines below dereference both textures.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, name);
    EXPECT_LE(std::max(first->width, first->height), 512);
    EXPECT_EQ(first->pixels, second->pixels);
    // A picture, not a flat fill.
    int lo = 255, hi = 0;
    // Pixels take four bytes each, and the first byte of each is sampled. Values from 100 to 130
    // would spread over 30 and fail. An empty buffer leaves lo at 255 and hi at 0, which fails
    // too.
    for (std::size_t i = 0; i < first->pixels.size(); i += 4) {
      lo = std::min<int>(lo, first->pixels[i]);
      hi = std::max<int>(hi, first->pixels[i]);
    }
    EXPECT_GT(hi - lo, 40);
    EXPECT_TRUE(bank.Has(name));
  }
  // An unknown name must give null, not some substitute picture.
  EXPECT_EQ(content::SchoolTextures::Make("noSuchPicture"), nullptr);
}

}  // namespace
