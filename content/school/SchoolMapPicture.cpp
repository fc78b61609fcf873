#include "content/school/SchoolMapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/school/RectSet.h"
#include "content/school/SchoolGeometry.h"
#include "content/textures/ValueNoise.h"
#include "engine/core/Math.h"
#include "game/tasks/Map.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kMargin = 20;          // map units of bare paper round the plan at the least
constexpr float kThinnestWall = 1.5f;  // pixels, so that walls read at any scale
constexpr float kTread = 0.5f;         // world units between the drawn stair treads

// The picture being drawn, opaque, with row 0 at the bottom like the texture it becomes. A picture this
// large is drawn in place rather than through a general painter.
class PlanCanvas {
 public:
  PlanCanvas(const SchoolMapPicture& picture, int width, int height)
      : picture_(&picture), width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Neither Set nor Blend checks its position; the callers keep x and y within the picture.
  void Set(int x, int y, const Vec3& rgb) { pixels_[static_cast<std::size_t>(y) * width_ + x] = rgb; }
  void Blend(int x, int y, const Color& c, float alpha) {
    Vec3& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    p += (Vec3(c.r, c.g, c.b) - p) * alpha;
  }

  // The pixel position of a world point on the map.
  Vec2 At(float x, float z) const {
    return (game::Map::CalcMapPoint(Vec3(x, 0, z)) - picture_->mapMin) * picture_->pixelsPerMapUnit;
  }
  Vec2 At(Vec2 plan) const { return At(plan.x, plan.y); }

  // A world rectangle with its edges antialiased by how much of each pixel it covers.
  void Fill(const Rect& world, Color color, float thinnest = 0) {
    // Takes the world's minimum corner as the lower pixel corner, so it relies on the map
    // projection keeping the direction of both axes.
    Vec2 a = At(world.minX, world.minZ), b = At(world.maxX, world.maxZ);
    Grow(a.x, b.x, thinnest);
    Grow(a.y, b.y, thinnest);
    const int x0 = std::max(0, static_cast<int>(std::floor(a.x))),
              x1 = std::min(width_, static_cast<int>(std::ceil(b.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(a.y))),
              y1 = std::min(height_, static_cast<int>(std::ceil(b.y)));
    for (int y = y0; y < y1; ++y) {
      // The share of this row the rectangle covers: with a.y at 3.25, row 3 gets 0.75. Multiplied
      // by the share of the column, it scales the colour's alpha, so thin lines fade instead of
      // vanishing.
      const float cy = std::min(b.y, y + 1.0f) - std::max(a.y, static_cast<float>(y));
      for (int x = x0; x < x1; ++x) {
        const float cx = std::min(b.x, x + 1.0f) - std::max(a.x, static_cast<float>(x));
        Blend(x, y, color, color.a * std::clamp(cx * cy, 0.0f, 1.0f));
      }
    }
  }

  // The pixels inside a world rectangle, inked by a pattern that gives the alpha at each.
  template <class AlphaAt>
  void Pattern(const Rect& world, Color color, AlphaAt&& alphaAt) {
    // Rounds inward, so partly covered pixels stay bare. The pattern gets picture pixels rather
    // than world units, which keeps its spacing the same at any scale and lines it up from room to
    // room.
    const Vec2 a = At(world.minX, world.minZ), b = At(world.maxX, world.maxZ);
    for (int y = std::max(0, static_cast<int>(std::ceil(a.y))); y < std::min(height_, static_cast<int>(b.y)); ++y) {
      for (int x = std::max(0, static_cast<int>(std::ceil(a.x))); x < std::min(width_, static_cast<int>(b.x)); ++x) {
        if (const float alpha = alphaAt(x, y); alpha > 0) Blend(x, y, color, alpha);
      }
    }
  }

  engine::TextureRef ToTexture(std::string name) const {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::move(name);
    texture->width = width_;
    texture->height = height_;
    texture->repeat = false;
    // Drawn on the panel at about its own size, never much smaller.
    texture->mipmaps = false;
    texture->pixels.resize(pixels_.size() * 4);
    std::uint8_t* out = texture->pixels.data();
    for (const Vec3& p : pixels_) {
      *out++ = engine::ToUnorm8(p.x);
      *out++ = engine::ToUnorm8(p.y);
      *out++ = engine::ToUnorm8(p.z);
      *out++ = 255;
    }
    return texture;
  }

 private:
  // Widens a span about its middle: 10.0 to 10.4 with a thinnest of 1.5 becomes 9.45 to 10.95.
  static void Grow(float& lo, float& hi, float thinnest) {
    if (hi - lo >= thinnest) return;
    const float middle = (lo + hi) / 2;
    lo = middle - thinnest / 2;
    hi = middle + thinnest / 2;
  }

  const SchoolMapPicture* picture_;
  int width_;
  int height_;
  std::vector<Vec3> pixels_;
};

void DrawPaper(PlanCanvas& canvas) {
  const ValueNoise blotches(71), grain(72);
  const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
  // The blotches change slowly: sampled every few pixels and blended between.
  constexpr int step = 8;
  // Two extra samples, because each pixel also reads the next one along. At width 100 the last
  // pixel has i = 12 and reads sample 13, which takes 14 columns.
  const int gw = canvas.Width() / step + 2, gh = canvas.Height() / step + 2;
  std::vector<float> coarse(static_cast<std::size_t>(gw) * gh);
  for (int j = 0; j < gh; ++j) {
    for (int i = 0; i < gw; ++i) coarse[j * gw + i] = blotches.Fractal(i * step / 90.0f, j * step / 90.0f, 4);
  }
  const Color& paper = SchoolMapPicture::kPaper;
  // The yellowed border is 12% of the shorter side wide.
  const float fade = 0.12f * std::min(w, h);
  for (int y = 0; y < canvas.Height(); ++y) {
    const int j = y / step;
    const float ty = static_cast<float>(y % step) / step;
    const float fy = static_cast<float>(y) + 0.5f;
    for (int x = 0; x < canvas.Width(); ++x) {
      const int i = x / step;
      const float tx = static_cast<float>(x % step) / step;
      const float* row = &coarse[j * gw + i];
      const float top = row[0] + (row[1] - row[0]) * tx;
      const float bottom = row[gw] + (row[gw + 1] - row[gw]) * tx;
      const float fx = static_cast<float>(x) + 0.5f;
      float tone = 0.95f + 0.08f * (top + (bottom - top) * ty) + 0.03f * (grain.Lattice(x, y) - 0.5f);
      // Yellowed toward the edges, and the two folds the map was kept in.
      const float edge = std::min(1.0f, std::min(std::min(fx, w - fx), std::min(fy, h - fy)) / fade);
      tone -= 0.10f * (1 - edge);
      // Distance to the nearer of the two centre lines. The crease is darkest on the line and gone
      // two pixels away.
      const float fold = std::min(std::fabs(fx - w / 2), std::fabs(fy - h / 2));
      tone -= 0.05f * std::max(0.0f, 1 - fold / 2);
      // Blue loses a little more than red and green toward the edges, and that turns the paper
      // yellow instead of just darker.
      canvas.Set(x, y, {paper.r * tone, paper.g * tone, paper.b * (tone - 0.03f * (1 - edge))});
    }
  }
}

template <class Part>
bool On(const Part& part, int storey) {
  return part.firstFloor <= storey && storey <= part.lastFloor;
}

void DrawAreas(const SchoolMap& map, int storey, PlanCanvas& canvas) {
  const Color ink = SchoolMapPicture::kInk;
  for (const Area& area : map.areas) {
    if (!On(area, storey)) continue;
    switch (area.kind) {
      case AreaKind::Corridor:
        canvas.Fill(area.area, SchoolMapPicture::kCorridorWash.WithAlpha(0.75f));
        break;
      case AreaKind::Room:
        canvas.Pattern(area.area, ink, [](int x, int y) { return (x + y) % 9 == 0 ? 0.10f : 0.0f; });
        break;
      case AreaKind::Courtyard:
        canvas.Pattern(area.area, ink, [](int x, int y) { return x % 6 == 0 && y % 6 == 0 ? 0.35f : 0.0f; });
        break;
    }
  }
}

// A stair's plan: a tread line across each lane every half unit of the flights.
void DrawStairs(const SchoolMap& map, int storey, PlanCanvas& canvas) {
  auto plan = [](Vec2 a, Vec2 b) {
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  };
  for (const Stair& stair : map.stairs) {
    if (!On(stair, storey)) continue;
    canvas.Fill(stair.Shaft(), SchoolMapPicture::kPaper.WithAlpha(0.9f));
    for (float d = kTread; d < Stair::kFlight; d += kTread) {
      for (const auto& [s0, s1] :
           {std::pair{0.0f, Stair::kLaneWidth}, std::pair{Stair::kLaneWidth + Stair::kSpine, Stair::kWidth}}) {
        canvas.Fill(plan(stair.At(d, s0), stair.At(d, s1)), SchoolMapPicture::kInk.WithAlpha(0.7f), 1.0f);
      }
    }
  }
}

// Walls in solid ink, doorways left open, windows as a pair of thin lines.
void DrawWalls(const SchoolMap& map, int storey, PlanCanvas& canvas) {
  const Color ink = SchoolMapPicture::kInk;
  for (const Wall& wall : SchoolGeometry::Walls(map)) {
    if (!On(wall, storey) || wall.bottom > 0) continue;
    auto plan = [&](float from, float to, float a0, float a1) {
      return wall.run == Run::AlongX ? Rect{from, a0, to, a1} : Rect{a0, from, a1, to};
    };
    std::vector<Rect> gaps;
    for (const Opening& o : wall.openings) gaps.push_back({o.from, 0, o.to, 1});
    for (const Rect& piece : RectSet::Subtract(Rect{wall.from, 0, wall.to, 1}, gaps)) {
      canvas.Fill(plan(piece.minX, piece.maxX, wall.acrossMin, wall.acrossMax), ink, kThinnestWall);
    }
    const float line = (wall.acrossMax - wall.acrossMin) * 0.3f;
    for (const Opening& o : wall.openings) {
      if (o.kind == OpeningKind::Door || o.kind == OpeningKind::ExitDoor) continue;
      canvas.Fill(plan(o.from, o.to, wall.acrossMin, wall.acrossMin + line), ink.WithAlpha(0.8f));
      canvas.Fill(plan(o.from, o.to, wall.acrossMax - line, wall.acrossMax), ink.WithAlpha(0.8f));
    }
  }
}

// The map points of the ends of every placement line: the farthest a task can stand.
std::vector<Vec2> TaskLineEnds(const SchoolMap& map) {
  std::vector<Vec2> ends;
  for (const auto* lines : {&map.floorLinesZ, &map.wallLinesZ}) {
    for (const game::TaskDetail& line : *lines) {
      for (const std::int32_t x : {line.range_start, line.range_end}) {
        ends.push_back(game::Map::CalcMapPoint(Vec3(static_cast<float>(x), 0, line.criterion)));
      }
    }
  }
  for (const auto* lines : {&map.floorLinesX, &map.wallLinesX}) {
    for (const game::TaskDetail& line : *lines) {
      for (const std::int32_t z : {line.range_start, line.range_end}) {
        ends.push_back(game::Map::CalcMapPoint(Vec3(line.criterion, 0, static_cast<float>(z))));
      }
    }
  }
  return ends;
}

}  // namespace

SchoolMapPicture SchoolMapPicture::Draw(const SchoolMap& map, float ringReach, float pixelsPerMapUnit) {
  SchoolMapPicture picture;
  picture.pixelsPerMapUnit = pixelsPerMapUnit;
  picture.mapMin = Vec2(INFINITY);
  picture.mapMax = Vec2(-INFINITY);
  auto include = [&](Vec2 low, Vec2 high) {
    picture.mapMin = glm::min(picture.mapMin, low);
    picture.mapMax = glm::max(picture.mapMax, high);
  };
  for (const Slab& slab : map.slabs) {
    if (slab.firstFloor == SchoolMap::kTrapFieldFloor) continue;
    const Vec2 a = game::Map::CalcMapPoint(Vec3(slab.area.minX, 0, slab.area.minZ));
    const Vec2 b = game::Map::CalcMapPoint(Vec3(slab.area.maxX, 0, slab.area.maxZ));
    include(glm::min(a, b) - kMargin, glm::max(a, b) + kMargin);
  }
  // A ring may lie off the plan by as far as it reaches from a task; only so far, so that the plan stays large.
  for (const Vec2& end : TaskLineEnds(map)) include(end - ringReach, end + ringReach);
  picture.mapMin = glm::floor(picture.mapMin);
  picture.mapMax = glm::ceil(picture.mapMax);
  const Vec2 pixels = glm::ceil(picture.Size() * pixelsPerMapUnit);

  PlanCanvas paper(picture, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  DrawPaper(paper);
  for (int storey = 0; storey < SchoolMap::kStoreys; ++storey) {
    PlanCanvas canvas = paper;
    DrawAreas(map, storey, canvas);
    DrawStairs(map, storey, canvas);
    DrawWalls(map, storey, canvas);
    picture.floors.push_back(canvas.ToTexture("schoolMap" + std::to_string(storey + 1)));
  }
  return picture;
}

}  // namespace content
