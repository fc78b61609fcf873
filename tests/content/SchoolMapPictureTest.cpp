#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/hud/GameHud.h"
#include "content/school/SchoolMapPicture.h"
#include "game/tasks/Map.h"
#include "game/tasks/TaskDetail.h"
#include "tests/content/SchoolFixture.h"

namespace {

using content::SchoolMapPicture;
using engine::Color;
using engine::Vec2;

// The map's own formula, as the task map places its rings and the player marker.
Vec2 MapPoint(float x, float z) { return {(x + 35) * 6.188f - 238, 34 + (z + 19) * 6.25f}; }

// Two pixels per map unit, so that a wall is more than two pixels thick.
const SchoolMapPicture& Picture() {
  static const SchoolMapPicture picture =
      SchoolMapPicture::Draw(content::SchoolMap::Standard(), content::GameHud::kRingReach, 2);
  return picture;
}

Color PixelAtWorld(float x, float z, int storey = 0) {
  const SchoolMapPicture& picture = Picture();
  const Vec2 pixel = picture.PixelAt(MapPoint(x, z));
  return picture.floors[static_cast<std::size_t>(storey)]->GetPixel(static_cast<int>(pixel.x),
                                                                    static_cast<int>(pixel.y));
}

float Luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
bool Ink(const Color& c) { return Luminance(c) < 0.4f; }
// The grey-blue wash, against the paper's yellow.
bool Corridor(const Color& c) { return !Ink(c) && c.b > c.r - 0.04f; }
bool Paper(const Color& c) { return !Ink(c) && c.r - c.b > 0.1f; }

TEST(SchoolMapPicture, EveryPlacementLineEndsOnItsCorridorInThePicture) {
  // The ends and middles of the floor lines: (x, z) in world units.
  const std::vector<Vec2> points{{-14, 0},         {16, 0},       {46, 0},         {-3, 19.5f},  {20, 19.5f},
                                 {43, 19.5f},      {-2, -19.5f},  {16.5f, -19.5f}, {35, -19.5f}, {-26.5f, -68},
                                 {-26.5f, -45.5f}, {-26.5f, -23}, {35.1f, -17},    {35.1f, -4},  {-3.4f, -17},
                                 {-3.4f, -4},      {18.6f, 2},    {18.6f, 15}};
  for (const Vec2& p : points) {
    const Color c = PixelAtWorld(p.x, p.y);
    EXPECT_TRUE(Corridor(c)) << "(" << p.x << ", " << p.y << ") is drawn (" << c.r << ", " << c.g << ", " << c.b << ")";
  }
}

TEST(SchoolMapPicture, TheSchoolsOuterCornersAreInkAndItsSurroundingsBarePaper) {
  // Just inside the outer corners of the plan, in the walls.
  for (const Vec2& corner : {Vec2(-36.1f, -76.1f), Vec2(-36.1f, -17.92f), Vec2(-15.6f, 1.58f), Vec2(-4.6f, 21.08f),
                             Vec2(47.58f, 21.08f), Vec2(55.58f, 12.3f), Vec2(47.58f, -9.58f), Vec2(36.68f, -29.3f)}) {
    EXPECT_TRUE(Ink(PixelAtWorld(corner.x, corner.y))) << "(" << corner.x << ", " << corner.y << ")";
  }
  // Outside the buildings, and in the courtyard between them.
  for (const Vec2& outside : {Vec2(-38, -78), Vec2(-10, 10), Vec2(50, -20), Vec2(-20, -60)}) {
    EXPECT_TRUE(Paper(PixelAtWorld(outside.x, outside.y))) << "(" << outside.x << ", " << outside.y << ")";
  }
}

TEST(SchoolMapPicture, ThePictureSpansTheWholePlanAtThePanelsScale) {
  const SchoolMapPicture& picture = Picture();
  const Vec2 low = MapPoint(-36.2f, -76.2f), high = MapPoint(55.68f, 21.18f);
  EXPECT_LT(picture.mapMin.x, low.x);
  EXPECT_LT(picture.mapMin.y, low.y);
  EXPECT_GT(picture.mapMax.x, high.x);
  EXPECT_GT(picture.mapMax.y, high.y);
  for (const engine::TextureRef& floor : picture.floors) {
    EXPECT_NEAR(floor->width, picture.Size().x * picture.pixelsPerMapUnit, 1);
    EXPECT_NEAR(floor->height, picture.Size().y * picture.pixelsPerMapUnit, 1);
  }

  // At another resolution the same world point still lands on the same place of the plan.
  const SchoolMapPicture coarse =
      SchoolMapPicture::Draw(content::SchoolMap::Standard(), content::GameHud::kRingReach, 1);
  EXPECT_EQ(coarse.mapMin, picture.mapMin);
  const Vec2 pixel = coarse.PixelAt(MapPoint(18.6f, 8));
  EXPECT_TRUE(Corridor(coarse.floors[0]->GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y))));
}

TEST(SchoolMapPicture, EachStoreyHasAPlanOfItsOwn) {
  const SchoolMapPicture& picture = Picture();
  ASSERT_EQ(picture.floors.size(), static_cast<std::size_t>(content::SchoolMap::kStoreys));
  for (std::size_t a = 0; a < picture.floors.size(); ++a) {
    for (std::size_t b = a + 1; b < picture.floors.size(); ++b) {
      EXPECT_NE(picture.floors[a]->pixels, picture.floors[b]->pixels) << "floors " << a + 1 << " and " << b + 1;
    }
  }
  // The main corridor runs through all three storeys, the locker wing through the lower two only.
  const struct {
    Vec2 world;
    int storey;
    bool corridor;
  } cases[] = {
      {{16, 0}, 0, true},          {{16, 0}, 1, true},          {{16, 0}, 2, true},
      {{-26.5f, -45.5f}, 0, true}, {{-26.5f, -45.5f}, 1, true}, {{-26.5f, -45.5f}, 2, false},
  };
  for (const auto& c : cases) {
    const Color pixel = PixelAtWorld(c.world.x, c.world.y, c.storey);
    EXPECT_EQ(Corridor(pixel), c.corridor) << "(" << c.world.x << ", " << c.world.y << ") on floor " << c.storey + 1;
    if (!c.corridor) {
      EXPECT_TRUE(Paper(pixel)) << "(" << c.world.x << ", " << c.world.y << ") on floor " << c.storey + 1;
    }
  }
}

TEST(SchoolMapPicture, NoRingLeavesThePaperWhereverItsOffsetPutsIt) {
  // The first ring lies farthest: its offset is drawn from [-noise, noise) on each axis, and it is the largest.
  const SchoolMapPicture& picture = Picture();
  const content::SchoolMap& school = content::SchoolMap::Standard();
  const float half = content::GameHud::kRingSizes[0] / 2;
  const auto noise = static_cast<float>(game::Map::kTaskNoise);
  std::vector<Vec2> ends;
  for (const auto* lines : {&school.floorLinesZ, &school.wallLinesZ}) {
    for (const game::TaskDetail& line : *lines) {
      for (const std::int32_t x : {line.range_start, line.range_end}) ends.push_back(MapPoint(x, line.criterion));
    }
  }
  for (const auto* lines : {&school.floorLinesX, &school.wallLinesX}) {
    for (const game::TaskDetail& line : *lines) {
      for (const std::int32_t z : {line.range_start, line.range_end}) ends.push_back(MapPoint(line.criterion, z));
    }
  }
  ASSERT_FALSE(ends.empty());
  for (const Vec2& end : ends) {
    const Vec2 low = end - noise - half, high = end + (noise - 1) + half;
    EXPECT_GE(low.x, picture.mapMin.x) << end.x << ", " << end.y;
    EXPECT_GE(low.y, picture.mapMin.y) << end.x << ", " << end.y;
    EXPECT_LE(high.x, picture.mapMax.x) << end.x << ", " << end.y;
    EXPECT_LE(high.y, picture.mapMax.y) << end.x << ", " << end.y;
  }
}

}  // namespace
