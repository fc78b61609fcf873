#include "content/school/SchoolMapPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/school/RectSet.h"
#include "content/school/SchoolGeometry.h"
#include "content/textures/Painter.h"
#include "content/textures/ValueNoise.h"
#include "game/tasks/Map.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kMargin = 20;         // map units of bare paper round the plan
constexpr float kThinnestWall = 1.5f;  // pixels, so that walls read at any scale
constexpr float kTread = 0.5f;        // world units between the drawn stair treads

// Draws world rectangles into the painter, whose origin is the picture's top left with y down.
class PlanPen {
 public:
  PlanPen(Painter& painter, const SchoolMapPicture& picture) : painter_(painter), picture_(picture) {}

  Vec2 At(float x, float z) const {
    const Vec2 map = Map::CalcMapPoint(Vec3(x, 0, z));
    return {(map.x - picture_.mapMin.x) * picture_.pixelsPerMapUnit, (picture_.mapMax.y - map.y) * picture_.pixelsPerMapUnit};
  }

  // A rectangle with its edges antialiased by how much of each pixel it covers.
  void Fill(const Rect& world, Color color, float thinnest = 0) const {
    Vec2 a = At(world.minX, world.maxZ), b = At(world.maxX, world.minZ);
    Grow(a.x, b.x, thinnest);
    Grow(a.y, b.y, thinnest);
    for (int y = static_cast<int>(std::floor(a.y)); y < static_cast<int>(std::ceil(b.y)); ++y) {
      const float cy = std::min(b.y, y + 1.0f) - std::max(a.y, static_cast<float>(y));
      for (int x = static_cast<int>(std::floor(a.x)); x < static_cast<int>(std::ceil(b.x)); ++x) {
        const float cx = std::min(b.x, x + 1.0f) - std::max(a.x, static_cast<float>(x));
        if (x >= 0 && y >= 0 && x < painter_.Width() && y < painter_.Height()) {
          painter_.Blend(x, y, color.WithAlpha(color.a * std::clamp(cx * cy, 0.0f, 1.0f)));
        }
      }
    }
  }

  // Every pixel of the rectangle through a pattern giving the ink's alpha there.
  template <class AlphaAt>
  void Pattern(const Rect& world, Color color, AlphaAt&& alphaAt) const {
    const Vec2 a = At(world.minX, world.maxZ), b = At(world.maxX, world.minZ);
    for (int y = std::max(0, static_cast<int>(std::ceil(a.y))); y < std::min(painter_.Height(), static_cast<int>(b.y)); ++y) {
      for (int x = std::max(0, static_cast<int>(std::ceil(a.x))); x < std::min(painter_.Width(), static_cast<int>(b.x)); ++x) {
        const float alpha = alphaAt(x, y);
        if (alpha > 0) painter_.Blend(x, y, color.WithAlpha(alpha));
      }
    }
  }

  void Line(Vec2 worldA, Vec2 worldB, float width, Color color) const {
    painter_.Line(At(worldA.x, worldA.y), At(worldB.x, worldB.y), width, color);
  }

 private:
  static void Grow(float& lo, float& hi, float thinnest) {
    if (hi - lo >= thinnest) return;
    const float middle = (lo + hi) / 2;
    lo = middle - thinnest / 2;
    hi = middle + thinnest / 2;
  }

  Painter& painter_;
  const SchoolMapPicture& picture_;
};

void DrawPaper(Painter& painter) {
  const ValueNoise blotches(71), grain(72);
  const float w = static_cast<float>(painter.Width()), h = static_cast<float>(painter.Height());
  // The blotches change slowly: sampled every few pixels and blended between.
  constexpr int step = 8;
  const int gw = painter.Width() / step + 2, gh = painter.Height() / step + 2;
  std::vector<float> coarse(static_cast<std::size_t>(gw) * gh);
  for (int j = 0; j < gh; ++j) {
    for (int i = 0; i < gw; ++i) coarse[j * gw + i] = blotches.Fractal(i * step / 90.0f, j * step / 90.0f, 4);
  }
  auto blotch = [&](float x, float y) {
    const float gx = x / step, gy = y / step;
    const int i = std::min(static_cast<int>(gx), gw - 2), j = std::min(static_cast<int>(gy), gh - 2);
    const float tx = gx - i, ty = gy - j;
    const float top = coarse[j * gw + i] + (coarse[j * gw + i + 1] - coarse[j * gw + i]) * tx;
    const float bottom = coarse[(j + 1) * gw + i] + (coarse[(j + 1) * gw + i + 1] - coarse[(j + 1) * gw + i]) * tx;
    return top + (bottom - top) * ty;
  };
  painter.Shade([&](float x, float y, Color) {
    float tone = 0.95f + 0.08f * blotch(x, y) + 0.03f * (grain.Lattice(int(x), int(y)) - 0.5f);
    // Yellowed toward the edges, and the two folds the map was kept in.
    const float edge = std::clamp(std::min(std::min(x, w - x), std::min(y, h - y)) / (0.12f * std::min(w, h)), 0.0f, 1.0f);
    tone -= 0.10f * (1 - edge);
    const float fold = std::min(std::fabs(x - w / 2), std::fabs(y - h / 2));
    tone -= 0.05f * std::max(0.0f, 1 - fold / 2);
    const Color& p = SchoolMapPicture::kPaper;
    return Color{p.r * tone, p.g * tone, p.b * (tone - 0.03f * (1 - edge)), 1};
  });
}

void DrawAreas(const SchoolMap& map, const PlanPen& pen) {
  const Color ink = SchoolMapPicture::kInk;
  for (const Area& area : map.areas) {
    if (area.firstFloor != 0) continue;
    switch (area.kind) {
      case AreaKind::Corridor:
        pen.Fill(area.area, SchoolMapPicture::kCorridorWash.WithAlpha(0.75f));
        break;
      case AreaKind::Room:
        pen.Pattern(area.area, ink, [](int x, int y) { return (x + y) % 9 == 0 ? 0.10f : 0.0f; });
        break;
      case AreaKind::Courtyard:
        pen.Pattern(area.area, ink, [](int x, int y) { return x % 6 == 0 && y % 6 == 0 ? 0.35f : 0.0f; });
        break;
    }
  }
}

void DrawStairs(const SchoolMap& map, const PlanPen& pen) {
  for (const Stair& stair : map.stairs) {
    if (stair.firstFloor != 0) continue;
    pen.Fill(stair.Shaft(), SchoolMapPicture::kPaper.WithAlpha(0.9f));
    for (float d = kTread; d < Stair::kFlight; d += kTread) {
      pen.Line(stair.At(d, 0), stair.At(d, Stair::kLaneWidth), 1.0f, SchoolMapPicture::kInk.WithAlpha(0.7f));
      pen.Line(stair.At(d, Stair::kLaneWidth + Stair::kSpine), stair.At(d, Stair::kWidth), 1.0f,
               SchoolMapPicture::kInk.WithAlpha(0.7f));
    }
  }
}

// Walls in solid ink, doorways left open, windows as a pair of thin lines.
void DrawWalls(const SchoolMap& map, const PlanPen& pen) {
  const Color ink = SchoolMapPicture::kInk;
  for (const Wall& wall : SchoolGeometry::Walls(map)) {
    if (wall.firstFloor != 0 || wall.bottom > 0) continue;
    auto plan = [&](float from, float to, float a0, float a1) {
      return wall.run == Run::AlongX ? Rect{from, a0, to, a1} : Rect{a0, from, a1, to};
    };
    std::vector<Rect> gaps;
    for (const Opening& o : wall.openings) gaps.push_back({o.from, 0, o.to, 1});
    for (const Rect& piece : RectSet::Subtract(Rect{wall.from, 0, wall.to, 1}, gaps)) {
      pen.Fill(plan(piece.minX, piece.maxX, wall.acrossMin, wall.acrossMax), ink, kThinnestWall);
    }
    const float line = (wall.acrossMax - wall.acrossMin) * 0.3f;
    for (const Opening& o : wall.openings) {
      if (o.kind == OpeningKind::Door || o.kind == OpeningKind::ExitDoor) continue;
      pen.Fill(plan(o.from, o.to, wall.acrossMin, wall.acrossMin + line), ink.WithAlpha(0.8f));
      pen.Fill(plan(o.from, o.to, wall.acrossMax - line, wall.acrossMax), ink.WithAlpha(0.8f));
    }
  }
}

}  // namespace

SchoolMapPicture SchoolMapPicture::Draw(const SchoolMap& map, float pixelsPerMapUnit) {
  SchoolMapPicture picture;
  picture.pixelsPerMapUnit = pixelsPerMapUnit;
  picture.mapMin = Vec2(INFINITY);
  picture.mapMax = Vec2(-INFINITY);
  for (const Slab& slab : map.slabs) {
    if (slab.firstFloor == SchoolMap::kTrapFieldFloor) continue;
    for (const Vec3& corner : {Vec3(slab.area.minX, 0, slab.area.minZ), Vec3(slab.area.maxX, 0, slab.area.maxZ)}) {
      picture.mapMin = glm::min(picture.mapMin, Map::CalcMapPoint(corner));
      picture.mapMax = glm::max(picture.mapMax, Map::CalcMapPoint(corner));
    }
  }
  picture.mapMin = glm::floor(picture.mapMin - kMargin);
  picture.mapMax = glm::ceil(picture.mapMax + kMargin);
  const Vec2 pixels = glm::ceil(picture.Size() * pixelsPerMapUnit);

  Painter painter(static_cast<int>(pixels.x), static_cast<int>(pixels.y), kPaper);
  const PlanPen pen(painter, picture);
  DrawPaper(painter);
  DrawAreas(map, pen);
  DrawStairs(map, pen);
  DrawWalls(map, pen);
  picture.texture = painter.Finish("schoolMap");
  return picture;
}

}  // namespace content
